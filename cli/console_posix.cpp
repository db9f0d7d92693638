// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console.h"

#include <unistd.h>

namespace nelt {

// POSIX hands the words over as the bytes they are, UTF-8 where the names are.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void UseBinaryOutput() {}  // POSIX writes the bytes as they are

bool OutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace nelt
