// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/byte_source.h"

namespace nelt {

// The room a file is read into; a batch keeps one from one file to the next.
using TReadBuffer = std::vector<std::uint8_t>;

// What the system says of an open file: a regular file of `size` bytes, or a pipe or device
// whose size is unknown.
struct TFileKind {
  bool regular = false;
  std::uint64_t size = 0;
};

// An open file as each system's routine reads it.
class TOpenFile {
 public:
  // One read into [into, into + room): how many bytes came, 0 at the end of the file. Throws
  // EReadError when reading fails.
  virtual std::size_t ReadSome(std::uint8_t* into, std::size_t room) = 0;
  virtual TFileKind Kind() = 0;
  // Where a regular file's next read starts.
  virtual void SeekTo(std::uint64_t offset) = 0;

 protected:
  ~TOpenFile() = default;
};

// A pipe or device is read no further than this: one that never ends does not keep us.
inline constexpr std::uint64_t kMaxStreamBytes = std::uint64_t{1} << 32;

// The reading that every system's file routine shares, once the file is open: the window of
// bytes a decoder asks for, in `buffer`, which a batch keeps from one file to the next. Most
// image files come whole in the first read, and then nothing else is asked of the system.
// Gaps in a regular file are sought over; a pipe's are read and dropped.
class TFileSource final : public TByteSource {
 public:
  TFileSource(TOpenFile& file, TReadBuffer& buffer);

  bool Reaches(std::uint64_t size) override;

 private:
  std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t count) override;
  const TFileKind& Kind();
  void ReadMore();
  void DropBefore(std::uint64_t offset);
  void MoveTo(std::uint64_t offset);
  std::uint64_t End() const { return start_ + have_; }

  TOpenFile& file_;
  TReadBuffer& buffer_;
  std::uint64_t start_ = 0;  // where in the file the window's first byte is
  std::size_t have_ = 0;     // the bytes in the window
  bool ended_ = false;
  std::optional<TFileKind> kind_;
};

}  // namespace nelt
