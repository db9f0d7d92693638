// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/byte_source.h"

namespace nelt {

// What is done with an open image file: its bytes taken from the source, as far as wanted.
using TReadImageFile = std::function<void(TByteSource& file)>;

// Opens the file the path names by the routine of the system we run on, lets `read` take its
// bytes, and closes it. Only what `read` asks for is read: of a regular file the parts asked
// for, of a pipe or device its bytes up to the last asked for. Throws the errors of
// core/image_file_errors.h: EFOpenError when the file cannot be opened, EReadError when
// reading fails or a pipe or device sends nothing for kStallMilliseconds.
void ReadImageFile(const std::string& path, const TReadImageFile& read);

// Reads image files as ReadImageFile does, for a batch that names many of them: each by its
// path, so that it is the file the path names at that moment; the files read are closed a
// few at a time, by one system call, the last when the reader goes. Where the system cannot
// close several files at once, each is closed alone.
class TImageFileReader {
 public:
  TImageFileReader();
  TImageFileReader(const TImageFileReader&) = delete;
  TImageFileReader& operator=(const TImageFileReader&) = delete;
  ~TImageFileReader();

  void Read(const std::string& path, const TReadImageFile& read);

 private:
  struct TKept;  // what the system's routine keeps from one file to the next, its own to define
  std::unique_ptr<TKept> kept_;
};

// How many files read a reader keeps open at most, to close them together.
inline constexpr std::size_t kFilesClosedTogether = 8;

inline constexpr int kStallMilliseconds = 3000;

// The full path as the system expands it: the current directory for an empty name.
std::string FullPath(const std::string& path);

}  // namespace nelt
