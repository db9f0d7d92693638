// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nelt {

// Grows a vector without filling the new room first: each read overwrites what it is given.
template <class T>
struct TUnfilledAllocator : std::allocator<T> {
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};
using TFileBytes = std::vector<std::uint8_t, TUnfilledAllocator<std::uint8_t>>;

// The bytes of an image file, read by the routine of the system we run on. It reads only as
// far as the file's headers make use of, judges the headers as soon as they arrive, and
// throws the image file errors of core/bitmap.h: EFOpenError when the file cannot be opened,
// EInvalidGraphic when its first bytes are no bitmap, EReadError when reading fails or a
// pipe or device sends nothing for kStallMilliseconds.
TFileBytes ReadImageFileBytes(const std::string& path);

// Reads image files as ReadImageFileBytes does, for a batch that names many of them: each by
// its path, so that it is the file the path names at that moment; the files read are closed a
// few at a time, by one system call, the last when the reader goes. Where the system cannot
// close several files at once, each is closed alone.
class TImageFileReader {
 public:
  TImageFileReader();
  TImageFileReader(const TImageFileReader&) = delete;
  TImageFileReader& operator=(const TImageFileReader&) = delete;
  ~TImageFileReader();

  TFileBytes Read(const std::string& path);

 private:
  struct TKept;  // what the system's routine keeps from one file to the next, its own to define
  std::unique_ptr<TKept> kept_;
};

// How many files read a reader keeps open at most, to close them together.
inline constexpr std::size_t kFilesClosedTogether = 8;

inline constexpr int kStallMilliseconds = 3000;
// Files larger than this cannot hold a bitmap we would decode.
inline constexpr std::uint64_t kMaxImageFileBytes = std::uint64_t{1} << 30;

// The full path as the system expands it: the current directory for an empty name.
std::string FullPath(const std::string& path);

}  // namespace nelt
