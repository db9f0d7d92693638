// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nelt::testing {

struct RunResult {
  int status = -1;  // the exit status, -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

// Runs `program` with `args` (UTF-8) in `dir` as a process of its own and captures its
// output, each system in its own way. Where the tests were built for another machine, the
// build's emulator runs it.
RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& dir);

// POSIX only: the same with a shell redirection of the standard output appended.
RunResult RunProgramRedirected(const std::filesystem::path& program,
                               const std::vector<std::string>& args,
                               const std::filesystem::path& dir, const std::string& redirect);

}  // namespace nelt::testing
