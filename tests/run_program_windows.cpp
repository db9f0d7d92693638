// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Running programs on Windows: CreateProcessW, with the output through a pipe and the error
// output into a file, as the POSIX shell does it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <stdexcept>

#include "tests/run_program.h"
#include "tests/test_files.h"

namespace nelt::testing {
namespace {

// Appends arg to a command line as one word, the way the C runtime splits it again: quotes
// are escaped, and so are the backslashes before a quote or the closing quote.
void AppendQuoted(std::wstring& command, const std::wstring& arg) {
  command += L" \"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    command.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    command += c;
  }
  command.append(2 * backslashes, L'\\');
  command += L'"';
}

class THandle {
 public:
  explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  ~THandle() { Close(); }
  void Close() {
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }
  HANDLE& get() { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& dir) {
  std::wstring command;
  AppendQuoted(command, program.wstring());
  for (const std::string& arg : args) AppendQuoted(command, Utf8Path(arg).wstring());
  command.erase(0, 1);  // the space before the first word

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  THandle outRead, outWrite;
  if (!::CreatePipe(&outRead.get(), &outWrite.get(), &inherited, 0))
    throw std::runtime_error("CreatePipe failed");
  ::SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0);
  TTempDir scratch;
  const std::filesystem::path errFile = scratch.path() / "stderr";
  THandle err(::CreateFileW(errFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  THandle in(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.get();
  startup.hStdOutput = outWrite.get();
  startup.hStdError = err.get();
  PROCESS_INFORMATION process{};
  RunResult result;
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.c_str(),
                        &startup, &process))
    return result;
  THandle processHandle(process.hProcess), threadHandle(process.hThread);
  outWrite.Close();  // the pipe ends when the program's copy closes
  err.Close();
  char buffer[4096];
  for (DWORD got; ::ReadFile(outRead.get(), buffer, sizeof buffer, &got, nullptr) && got > 0;)
    result.out.append(buffer, got);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  if (::GetExitCodeProcess(process.hProcess, &status)) result.status = static_cast<int>(status);
  const std::vector<std::uint8_t> errBytes = ReadBytes(errFile);
  result.err.assign(errBytes.begin(), errBytes.end());
  return result;
}

RunResult RunProgramRedirected(const std::filesystem::path&, const std::vector<std::string>&,
                               const std::filesystem::path&, const std::string&) {
  throw std::logic_error("shell redirections are POSIX only");
}

}  // namespace nelt::testing
