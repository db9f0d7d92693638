// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_source.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace nelt {

TFileSource::TFileSource(TOpenFile& file, TReadBuffer& buffer) : file_(file), buffer_(buffer) {
  if (buffer_.size() < kWindowBytes) buffer_.resize(kWindowBytes);
}

// Asked only when the first window is not enough: an ordinary image file costs an open, one
// read and a close.
const TFileKind& TFileSource::Kind() {
  if (!kind_) kind_ = file_.Kind();
  return *kind_;
}

// One read into the window's free room.
void TFileSource::ReadMore() {
  if (End() >= kMaxStreamBytes && !Kind().regular) {
    ended_ = true;
    return;
  }
  const std::size_t got = file_.ReadSome(buffer_.data() + have_, kWindowBytes - have_);
  if (got == 0) ended_ = true;
  have_ += got;
}

// The window from `offset` on, which is within it or at its end.
void TFileSource::DropBefore(std::uint64_t offset) {
  const auto dropped = static_cast<std::size_t>(offset - start_);
  std::memmove(buffer_.data(), buffer_.data() + dropped, have_ - dropped);
  have_ -= dropped;
  start_ = offset;
}

// An empty window at `offset`, past the window's end: a regular file seeks there, a pipe
// reads on and drops what it passes.
void TFileSource::MoveTo(std::uint64_t offset) {
  if (Kind().regular) {
    start_ = offset;
    have_ = 0;
    if (offset >= Kind().size) {
      ended_ = true;
    } else {
      file_.SeekTo(offset);
    }
    return;
  }
  while (End() < offset && !ended_) {
    start_ = End();
    have_ = 0;
    ReadMore();
  }
  DropBefore(std::min(offset, End()));
}

std::span<const std::uint8_t> TFileSource::Fetch(std::uint64_t offset, std::size_t count) {
  if (offset < start_ || count > kWindowBytes)
    throw std::logic_error("a file's bytes asked for out of order");
  if (offset + count > End() && !ended_) {
    if (offset <= End())
      DropBefore(offset);
    else
      MoveTo(offset);
    while (have_ < count && !ended_) ReadMore();
    Hold(start_, buffer_.data(), have_);
  }
  if (offset >= End()) return {};
  const auto at = static_cast<std::size_t>(offset - start_);
  return {buffer_.data() + at, std::min(count, have_ - at)};
}

bool TFileSource::Reaches(std::uint64_t size) {
  if (size <= End()) return true;
  if (ended_) return false;
  if (Kind().regular) return size <= Kind().size;
  MoveTo(size);
  Hold(start_, buffer_.data(), have_);
  return size <= End();
}

}  // namespace nelt
