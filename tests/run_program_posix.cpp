// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Running programs on POSIX systems: through the shell, which can also redirect their output.
#include <sys/wait.h>

#include <cstdio>
#include <initializer_list>

#include "tests/run_program.h"
#include "tests/test_files.h"

namespace nelt::testing {
namespace {

// Appends arg to a shell command line as one word.
void AppendQuoted(std::string& command, const std::string& arg) {
  // The leading space parts this word from the text before it, and the quotes keep the shell from
  // expanding anything inside. An empty arg still yields a word, ''.
  command += " '";
  for (char c : arg) {
    // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    if (c == '\'')
      command += "'\\''";
    else
      command += c;
  }
  command += '\'';
}

}  // namespace

RunResult RunProgramRedirected(const std::filesystem::path& program,
                               const std::vector<std::string>& args,
                               const std::filesystem::path& dir, const std::string& redirect) {
  // Must live until the error file has been read, since its destructor deletes the directory.
  TTempDir scratch;
  const std::filesystem::path errFile = scratch.path() / "stderr";
  std::string command = "cd";
  AppendQuoted(command, dir.string());
  command += " &&";
  for (const char* word : NELT_EMULATOR) AppendQuoted(command, word);
  AppendQuoted(command, program.string());
  for (const std::string& arg : args) AppendQuoted(command, arg);
  command += " 2>";
  AppendQuoted(command, errFile.string());
  // Left unquoted so that the shell acts on it.
  command += redirect;
  RunResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  // Reads to the end of the output before pclose waits; a program blocked on a full pipe could not
  // exit.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.out.append(buffer, got);
  const int wait = ::pclose(pipe);
  // This is the shell's own status, which it takes from the last command it ran.
  result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  const std::vector<std::uint8_t> err = ReadBytes(errFile);
  result.err.assign(err.begin(), err.end());
  return result;
}

RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& dir) {
  return RunProgramRedirected(program, args, dir, "");
}

}  // namespace nelt::testing
