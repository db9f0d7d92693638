// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image files on Windows: names are UTF-8 in the program and UTF-16 for the system.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>

#include "core/file_source.h"
#include "core/image_file_errors.h"
#include "core/image_file_reader.h"
#include "core/utf16.h"

namespace nelt {
namespace {

[[noreturn]] void ThrowOpenError(const std::string& path, DWORD error) {
  throw EFOpenError("Cannot open file \"" + FullPath(path) + "\". " + SystemReason(error));
}

class THandle {
 public:
  explicit THandle(HANDLE handle) : handle_(handle) {}
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  ~THandle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// One read into [into, into + room): how many bytes came, 0 at the end of the file.
std::size_t ReadOnce(HANDLE file, std::uint8_t* into, std::size_t room) {
  constexpr std::size_t kLargestRead = std::size_t{1} << 30;  // ReadFile counts in 32 bits
  DWORD got = 0;
  if (!::ReadFile(file, into, static_cast<DWORD>(std::min(room, kLargestRead)), &got, nullptr))
    throw EReadError(kStreamReadErrorText);
  return got;
}

}  // namespace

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

namespace {

// An open file on a disk.
class TWindowsFile final : public TOpenFile {
 public:
  TWindowsFile(const std::string& path, HANDLE file) : path_(path), file_(file) {}

  std::size_t ReadSome(std::uint8_t* into, std::size_t room) override {
    return ReadOnce(file_, into, room);
  }
  TFileKind Kind() override {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file_, &size)) ThrowOpenError(path_, ::GetLastError());
    return TFileKind{true, static_cast<std::uint64_t>(size.QuadPart)};
  }
  void SeekTo(std::uint64_t offset) override {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(file_, to, nullptr, FILE_BEGIN)) throw EReadError(kStreamReadErrorText);
  }

 private:
  const std::string& path_;
  HANDLE file_;
};

// Only files on a disk are read. Consoles, pipes and other devices can wait for input that
// never comes, so they are refused as no bitmap; a directory is refused by the system.
void ReadImageFile(const std::string& path, TReadBuffer& buffer, const TReadImageFile& read) {
  const THandle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) ThrowOpenError(path, ::GetLastError());
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) throw EInvalidGraphic(kInvalidBitmapText);
  TWindowsFile open(path, file.get());
  TFileSource source(open, buffer);
  read(source);
}

}  // namespace

void ReadImageFile(const std::string& path, const TReadImageFile& read) {
  TReadBuffer buffer;
  ReadImageFile(path, buffer, read);
}

// The Win32 calls open a file by its whole path only, and close one handle at a time: only the
// window's buffer is kept.
struct TImageFileReader::TKept {
  TReadBuffer buffer;
};

TImageFileReader::TImageFileReader() : kept_(std::make_unique<TKept>()) {}

TImageFileReader::~TImageFileReader() = default;

void TImageFileReader::Read(const std::string& path, const TReadImageFile& read) {
  ReadImageFile(path, kept_->buffer, read);
}

}  // namespace nelt
