// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bmp/image_file_reader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace nelt {

// The window holds `size` bytes, those of the file from `start`.
void TImageFileReader::HoldWindow(std::uint64_t start, std::size_t size) {
  Hold(start, window_.data(), size);
}

// How many bytes the window holds.
std::size_t TImageFileReader::Held() const {
  return static_cast<std::size_t>(HeldEnd() - HeldStart());
}

TImageFileReader::~TImageFileReader() { Close(); }

void TImageFileReader::Close() {
  if (file_ != kNoSystemFile) CloseSystemFile(std::exchange(file_, kNoSystemFile));
}

// The file before is closed first: a reader holds one file at most.
void TImageFileReader::Open(const std::string& path) {
  Close();
  HoldWindow(0, 0);
  ended_ = false;
  kind_.reset();
  path_ = path;
  file_ = OpenSystemFile(path);
  deadline_ = std::chrono::steady_clock::now() + kLongestWaitForAFile;
}

// Asked only when the first window is not enough: an ordinary image file costs an open, one
// read and a close.
const TFileKind& TImageFileReader::Kind() {
  if (!kind_) kind_ = SystemFileKind(file_, path_);
  return *kind_;
}

// One read into the window's free room.
void TImageFileReader::ReadMore() {
  if (HeldEnd() >= kMaxBytesReadThrough && !Kind().regular) {
    ended_ = true;
    return;
  }
  const std::size_t held = Held();
  const std::size_t got = ReadSystemFile(file_, path_, window_.data() + held, kWindowBytes - held,
                                         HeldEnd() == 0, deadline_);
  if (got == 0) ended_ = true;
  HoldWindow(HeldStart(), held + got);
}

// The window from `offset` on, which is within it or at its end.
void TImageFileReader::DropBefore(std::uint64_t offset) {
  const auto dropped = static_cast<std::size_t>(offset - HeldStart());
  const std::size_t kept = Held() - dropped;
  std::memmove(window_.data(), window_.data() + dropped, kept);
  HoldWindow(offset, kept);
}

// An empty window at `offset`, past the window's end: a regular file seeks there, a pipe reads
// on and drops what it passes. Where the file ends sooner, the window is empty at its end.
void TImageFileReader::MoveTo(std::uint64_t offset) {
  if (Kind().regular) {
    const bool past = offset >= Kind().size;
    HoldWindow(past ? Kind().size : offset, 0);
    if (past)
      ended_ = true;
    else
      SeekSystemFile(file_, offset);
    return;
  }
  while (HeldEnd() < offset && !ended_) {
    HoldWindow(HeldEnd(), 0);
    ReadMore();
  }
  DropBefore(std::min(offset, HeldEnd()));
}

std::span<const std::uint8_t> TImageFileReader::Fetch(std::uint64_t offset, std::size_t count) {
  if (offset < HeldStart() || count > kWindowBytes)
    throw std::logic_error("a file's bytes asked for out of order");
  if (offset + count > HeldEnd() && !ended_) {
    if (offset <= HeldEnd())
      DropBefore(offset);
    else
      MoveTo(offset);
    while (Held() < count && !ended_) ReadMore();
  }
  if (offset >= HeldEnd()) return {};
  const auto at = static_cast<std::size_t>(offset - HeldStart());
  return {window_.data() + at, std::min(count, Held() - at)};
}

bool TImageFileReader::Reaches(std::uint64_t size) {
  if (size <= HeldEnd()) return true;
  if (ended_) return false;
  if (Kind().regular) return size <= Kind().size;
  MoveTo(size);
  return size <= HeldEnd();
}

}  // namespace nelt
