// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace nelt {

// POSIX hands the words over as the bytes they are, UTF-8 where the names are.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::vector<std::string> ExpandWildcards(std::vector<std::string> names) { return names; }

bool ChangeDirectory(const std::string& directory, std::string& reason) {
  std::error_code error;
  std::filesystem::current_path(std::filesystem::path(directory), error);
  if (error) reason = error.message();
  return !error;
}

void UseBinaryOutput() {}  // POSIX writes the bytes as they are

bool OutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

// A terminal takes UTF-8 bytes as they are.
bool WriteText(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace nelt
