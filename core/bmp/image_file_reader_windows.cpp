// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image files on Windows: names are UTF-8 in the program and UTF-16 for the system.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/bmp/image_file_reader.h"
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

// One read into [into, into + room): how many bytes came, 0 at the end of the file.
std::size_t ReadOnce(HANDLE file, std::uint8_t* into, std::size_t room) {
  constexpr std::size_t kLargestRead = std::size_t{1} << 30;  // ReadFile counts in 32 bits
  DWORD got = 0;
  if (!::ReadFile(file, into, static_cast<DWORD>(std::min(room, kLargestRead)), &got, nullptr))
    throw EReadError(kStreamReadErrorText);
  return got;
}

HANDLE Handle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// Only files on a disk are read. Consoles, pipes and other devices can wait for input that
// never comes, so they are refused as no bitmap; a directory is refused by the system.
std::intptr_t OpenToRead(const std::string& path) {
  const HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) ThrowOpenError(path, ::GetLastError());
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    throw EInvalidGraphic(kInvalidBitmapText);
  }
  return reinterpret_cast<std::intptr_t>(file);
}

}  // namespace

// The Win32 calls close one handle at a time: each file is closed when the next is opened.
TImageFileReader::~TImageFileReader() {
  if (file_ != kNoFile) ::CloseHandle(Handle(file_));
}

void TImageFileReader::Open(const std::string& path) {
  if (file_ != kNoFile) ::CloseHandle(Handle(std::exchange(file_, kNoFile)));
  Restart();
  path_ = path;
  file_ = OpenToRead(path);
}

std::size_t TImageFileReader::ReadSome(std::uint8_t* into, std::size_t room, bool /*first*/) {
  return ReadOnce(Handle(file_), into, room);
}

// Every file read is one on a disk.
TFileKind TImageFileReader::AskKind() {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(Handle(file_), &size)) ThrowOpenError(path_, ::GetLastError());
  return TFileKind{true, static_cast<std::uint64_t>(size.QuadPart)};
}

void TImageFileReader::SeekTo(std::uint64_t offset) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!::SetFilePointerEx(Handle(file_), to, nullptr, FILE_BEGIN))
    throw EReadError(kStreamReadErrorText);
}

}  // namespace nelt
