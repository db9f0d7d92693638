// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>  // before shellapi.h, which needs its types

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <utility>

#include "core/utf16.h"

namespace nelt {
namespace {

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The part of a pattern before the names it matches, as written: up to its last separator or
// a drive's colon.
std::string FolderOf(const std::string& pattern) {
  const std::size_t end = pattern.find_last_of("\\/:");
  return end == std::string::npos ? std::string() : pattern.substr(0, end + 1);
}

// The entries the pattern matches, "." and ".." aside, sorted as a listing of the folder sorts
// them: by their names in capitals (the system gives them in the order the disk keeps them).
std::vector<std::wstring> Matches(const std::wstring& pattern) {
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::vector<std::wstring> names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  return names;
}

HANDLE HandleOf(std::FILE* stream) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

// What older consoles take in one write at most, in UTF-16 units.
constexpr std::size_t kLargestConsoleWrite = 1 << 15;

// The text's UTF-16, in as many writes as the console takes it in.
bool WriteConsoleText(HANDLE console, const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    const auto count = static_cast<DWORD>(std::min(wide.size() - done, kLargestConsoleWrite));
    if (!::WriteConsoleW(console, wide.data() + done, count, &written, nullptr) || written == 0) {
      errno = EIO;  // what the caller reports, as for a failed write of the C library
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(Utf8FromWide(wide[i], std::wcslen(wide[i])));
  ::LocalFree(wide);
  return words;
}

std::vector<std::string> ExpandWildcards(std::vector<std::string> names) {
  std::vector<std::string> expanded;
  for (std::string& name : names) {
    const std::vector<std::wstring> matches =
        HasWildcard(name) ? Matches(WideFromUtf8(name)) : std::vector<std::wstring>();
    if (matches.empty()) {
      expanded.push_back(std::move(name));
      continue;
    }
    const std::string folder = FolderOf(name);
    for (const std::wstring& match : matches)
      expanded.push_back(folder + Utf8FromWide(match.data(), match.size()));
  }
  return expanded;
}

bool ChangeDirectory(const std::string& directory, std::string& reason) {
  if (::SetCurrentDirectoryW(WideFromUtf8(directory).c_str())) return true;
  reason = SystemReason(::GetLastError());
  return false;
}

void UseBinaryOutput() { _setmode(_fileno(stdout), _O_BINARY); }

bool OutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

// A console shows the bytes written to it in its code page, which is not UTF-8.
bool WriteText(std::FILE* stream, const std::string& text) {
  const HANDLE handle = HandleOf(stream);
  if (IsConsole(handle)) return WriteConsoleText(handle, text);
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace nelt
