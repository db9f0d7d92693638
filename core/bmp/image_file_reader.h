// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/bmp/byte_source.h"

namespace nelt {

// What the system says of an open file: a regular file of `size` bytes, or a pipe or device
// whose size is unknown.
struct TFileKind {
  bool regular = false;
  std::uint64_t size = 0;
};

// A pipe or device is read no further than this, as far as a file's pixel data is scanned
// (kMaxScannedBytes): one that never ends, or sends a large image's rows before its block,
// keeps us no longer than a file does. A regular file is sought to its rows wherever they lie,
// however large it is.
inline constexpr std::uint64_t kMaxStreamBytes = std::uint64_t{1} << 29;  // 512 MiB

// The reading every system shares once a file is open: the window of its bytes that a decoder
// asks for, filled by the system's routine below. Most image files come whole in the first
// read, and then nothing else is asked of the system. Gaps in a regular file are sought over; a
// pipe's are read and dropped.
class TFileWindow : public TByteSource {
 public:
  bool Reaches(std::uint64_t size) final;

 protected:
  // An empty window at the start of the next file read.
  void Restart();

 private:
  // The system's routine for the open file, or a test's stand-in for it. One read into
  // [into, into + room): how many bytes came, 0 at the end of the file; `first` while nothing
  // has come yet. Reading throws EReadError where it fails.
  virtual std::size_t ReadSome(std::uint8_t* into, std::size_t room, bool first) = 0;
  virtual TFileKind AskKind() = 0;
  // Where a regular file's next read starts.
  virtual void SeekTo(std::uint64_t offset) = 0;

  std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t count) final;
  const TFileKind& Kind();
  void ReadMore();
  void DropBefore(std::uint64_t offset);
  void MoveTo(std::uint64_t offset);
  void HoldWindow(std::uint64_t start, std::size_t size);
  std::size_t Held() const;

  std::array<std::uint8_t, kWindowBytes> window_;  // its bytes from HeldStart() to HeldEnd()
  bool ended_ = false;
  std::optional<TFileKind> kind_;  // asked only where the first window is not enough
};

// How many files read a batch's reader keeps open at most, to close them together.
inline constexpr std::size_t kFilesClosedTogether = 8;

// Reads image files one after another, for one file or a batch that names many: each opened by
// its path, so that it is the file the path names at that moment, by the routine of the system
// we run on, and read through this as far as a decoder asks. Of a regular file only the parts
// asked for are read, of a pipe or device its bytes up to the last asked for. On POSIX systems
// the files read wait to be closed a few at a time, by one call where the system has one
// (close_range), the last when the reader goes; on Windows each is closed when the next opens.
class TImageFileReader final : public TFileWindow {
 public:
  TImageFileReader() = default;
  TImageFileReader(const TImageFileReader&) = delete;
  TImageFileReader& operator=(const TImageFileReader&) = delete;
  ~TImageFileReader() override;

  // Opens the file, done with the one before it. Throws EFOpenError where it cannot be opened
  // (and EInvalidGraphic on Windows, which reads files on a disk only, for any other); reading
  // it throws EReadError where reading fails or a pipe or device falls silent.
  void Open(const std::string& path);

 private:
  std::size_t ReadSome(std::uint8_t* into, std::size_t room, bool first) override;
  TFileKind AskKind() override;
  void SeekTo(std::uint64_t offset) override;

  // The system's handles: a descriptor on POSIX, a HANDLE on Windows.
  static constexpr std::intptr_t kNoFile = -1;
  std::string path_;  // the open file's, for the error texts
  std::intptr_t file_ = kNoFile;
  std::array<std::intptr_t, kFilesClosedTogether> read_{};  // on POSIX, waiting to be closed
  std::size_t readCount_ = 0;
};

}  // namespace nelt
