// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image files on Windows: names are UTF-8 in the program and UTF-16 for the system.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>

#include "core/bmp/system_file.h"
#include "core/image_file_errors.h"
#include "core/utf16.h"

namespace nelt {
namespace {

// The full path as the system expands it: the current directory for an empty name.
std::string FullPath(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  for (std::wstring full(MAX_PATH, L'\0');;) {
    const DWORD size = static_cast<DWORD>(full.size());
    const DWORD length = wide.empty()
                             ? ::GetCurrentDirectoryW(size, full.data())
                             : ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0) return path;
    if (length < size) return Utf8FromWide(full.data(), length);
    full.resize(length);  // too small: length is the room needed
  }
}

[[noreturn]] void ThrowOpenError(const std::string& path, DWORD error) {
  throw EFOpenError("Cannot open file \"" + FullPath(path) + "\". " + SystemReason(error));
}

HANDLE Handle(TSystemFile file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

// Only files on a disk are read. Consoles, pipes and other devices can wait for input that
// never comes, so they are refused as no bitmap; a directory is refused by the system.
TSystemFile OpenSystemFile(const std::string& path) {
  const HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) ThrowOpenError(path, ::GetLastError());
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    throw EInvalidGraphic(kInvalidBitmapText);
  }
  return reinterpret_cast<TSystemFile>(file);
}

// A file on a disk is never waited for: the deadline is a pipe's.
std::size_t ReadSystemFile(TSystemFile file, const std::string& /*path*/, std::uint8_t* into,
                           std::size_t room, bool /*first*/, TReadDeadline /*deadline*/) {
  constexpr std::size_t kLargestRead = std::size_t{1} << 30;  // ReadFile counts in 32 bits
  DWORD got = 0;
  if (!::ReadFile(Handle(file), into, static_cast<DWORD>(std::min(room, kLargestRead)), &got,
                  nullptr))
    throw EReadError(kStreamReadErrorText);
  return got;
}

// Every file read is one on a disk.
TFileKind SystemFileKind(TSystemFile file, const std::string& path) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(Handle(file), &size)) ThrowOpenError(path, ::GetLastError());
  return TFileKind{true, static_cast<std::uint64_t>(size.QuadPart)};
}

void SeekSystemFile(TSystemFile file, std::uint64_t offset) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!::SetFilePointerEx(Handle(file), to, nullptr, FILE_BEGIN))
    throw EReadError(kStreamReadErrorText);
}

void CloseSystemFile(TSystemFile file) { ::CloseHandle(Handle(file)); }

}  // namespace nelt
