// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace nelt {

namespace {

// The sum of 2^(56 - 7j), j = 0..7.
constexpr std::uint64_t kGatherBytes = 0x0102040810204080u;

// Eight flags as the bytes of a word, flag j in byte j: one load where the CPU's own byte order
// is that.
std::uint64_t EightFlags(const TBlackFlag* flags) {
  std::uint64_t eight = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&eight, flags, sizeof eight);
  } else {
    for (int j = 0; j < 8; ++j) eight |= std::uint64_t{flags[j]} << (8 * j);
  }
  return eight;
}

}  // namespace

void TCanvas::ReadPatternBlock(TPatternBlock& block) const {
  for (int Y = 0; Y < kPatternSide; ++Y)
    for (int X = 0; X < kPatternSide; ++X) block[Y * kPatternSide + X] = Pixels(X, Y);
}

// Eight flags to eight bits in one product, flag j landing on bit 56 + j, a word's eight bytes
// of bits gathered in a register.
TPatternBits BitsOfFlags(const TBlackFlags& black) {
  static_assert(kPatternPixels % 8 == 0);
  TPatternBits bits;
  for (int w = 0; w < kPatternWords; ++w) {
    std::uint64_t word = 0;
    for (int b = 0; b < kPatternBitsPerWord / 8; ++b) {
      const int first = w * kPatternBitsPerWord + 8 * b;
      if (first < kPatternPixels)
        word |= ((EightFlags(&black[first]) * kGatherBytes) >> 56) << (8 * b);
    }
    bits[w] = word;
  }
  return bits;
}

TPatternBits BlackBitsOf(const TCanvas& canvas) {
  TPatternBlock block;
  canvas.ReadPatternBlock(block);
  TBlackFlags black;
  for (int i = 0; i < kPatternPixels; ++i) black[i] = IsBlack(block[i]);
  return BitsOfFlags(black);
}

}  // namespace nelt
