// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nelt {

// The most of a file that is read through rather than sought: the pixel data of an image whose
// every row or code must be read (a palette shorter than its depth allows, where any index could
// name no colour; a run-length stream), and all of a pipe's or device's bytes. A file that needs
// more is taken to end there and earns what such a file does: reading this much takes about
// half a second, and one that never ends keeps us no longer. Images of full palettes and direct
// colours, as cameras and scanners write them, are sought to their block in a regular file,
// whatever their size.
inline constexpr std::uint64_t kMaxBytesReadThrough = std::uint64_t{1} << 29;  // 512 MiB

// The bytes of a file as a decoder asks for them, front to back. A decoder asks only for what
// it uses, so that of a large file only those parts are read, and no more than one window of
// them is held at a time.
class TByteSource {
 public:
  // The most one call may ask for.
  static constexpr std::size_t kWindowBytes = 64 * 1024;

  virtual ~TByteSource() = default;

  // The `count` bytes from `offset`, or those before the file's end where it ends sooner; valid
  // until the next call. Offsets go forward only: no call asks for bytes before the offset of
  // the call before it, nor below the size a call of Reaches asked for; none reaches 2^63, and
  // no count is over kWindowBytes. Reading may throw the file's EReadError. Bytes already at
  // hand cost a comparison, as a decoder asks for a few at a time.
  std::span<const std::uint8_t> Bytes(std::uint64_t offset, std::size_t count) {
    // No sum here overflows: offsets stay below 2^63 and counts below a window.
    if (offset >= start_ && offset + count <= end_) return {data_ + (offset - start_), count};
    return Fetch(offset, count);
  }

  // Whether the file holds at least `size` bytes.
  virtual bool Reaches(std::uint64_t size) = 0;

 protected:
  // What Bytes gives where the bytes at hand do not hold all it is asked for.
  virtual std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t count) = 0;
  // The bytes at hand: `size` from `data`, those of the file from `start`.
  void Hold(std::uint64_t start, const std::uint8_t* data, std::size_t size) {
    start_ = start;
    end_ = start + size;
    data_ = data;
  }
  // Where in the file the bytes at hand begin and end.
  std::uint64_t HeldStart() const { return start_; }
  std::uint64_t HeldEnd() const { return end_; }

 private:
  std::uint64_t start_ = 0, end_ = 0;
  const std::uint8_t* data_ = nullptr;
};

}  // namespace nelt
