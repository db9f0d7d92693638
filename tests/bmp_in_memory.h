// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "core/bmp/bmp_decoder.h"

namespace nelt::testing {

// A file already in memory, all of it at hand: what the decoder reads in the tests.
class TMemoryBytes final : public TByteSource {
 public:
  explicit TMemoryBytes(std::span<const std::uint8_t> file) : file_(file) {
    Hold(0, file.data(), file.size());
  }
  bool Reaches(std::uint64_t size) override { return size <= file_.size(); }

 private:
  std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t count) override {
    if (offset >= file_.size()) return {};
    const auto at = static_cast<std::size_t>(offset);
    return file_.subspan(at, count < file_.size() - at ? count : file_.size() - at);
  }

  std::span<const std::uint8_t> file_;
};

// Larger than the image of any test file: each is compared whole. (A block is allocated before
// the file's rows are read, as the program's are no larger than a picture box.)
inline constexpr TBlockSize kWholeImage{1024, 1024};

// A file's bytes in memory decoded as the program decodes a file it reads.
inline BmpStatus DecodeBlock(std::span<const std::uint8_t> bytes, TBlockSize block, TImage& image) {
  TMemoryBytes file(bytes);
  return DecodeBmp(file, block, image);
}
inline BmpStatus DecodeWhole(std::span<const std::uint8_t> bytes, TImage& image) {
  return DecodeBlock(bytes, kWholeImage, image);
}
inline BmpStatus DecodeBlackBits(std::span<const std::uint8_t> bytes, TPatternBits& bits) {
  TMemoryBytes file(bytes);
  return DecodeBmpBlackBits(file, bits);
}

}  // namespace nelt::testing
