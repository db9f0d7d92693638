// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas.h"

#include <algorithm>
#include <cstdint>

namespace nelt {

namespace {

// The sum of 2^(56 - 7j), j = 0..7.
constexpr std::uint64_t kGatherBytes = 0x0102040810204080u;

}  // namespace

void TCanvas::ReadPatternBlock(TPatternBlock& block) const {
  for (int Y = 0; Y < kPatternSide; ++Y)
    for (int X = 0; X < kPatternSide; ++X) block[Y * kPatternSide + X] = Pixels(X, Y);
}

// Each pixel's class a byte of 0 or 1 first, a loop the compiler runs many pixels at a time on
// any CPU; then eight such bytes to eight bits in one product, byte j landing on bit 56 + j.
TPatternBits BlackBitsOf(const TPatternBlock& block) {
  TPatternBits bits;
  for (int w = 0; w < kPatternWords; ++w) {
    const int first = w * kPatternBitsPerWord;
    const int count = std::min(kPatternBitsPerWord, kPatternPixels - first);
    std::uint8_t black[kPatternBitsPerWord] = {};
    for (int j = 0; j < count; ++j) black[j] = IsBlack(block[first + j]);
    std::uint64_t word = 0;
    for (int b = 0; b < kPatternBitsPerWord / 8; ++b) {
      std::uint64_t eight = 0;  // byte j of it pixel 8b + j, whatever the byte order
      for (int j = 0; j < 8; ++j) eight |= std::uint64_t{black[8 * b + j]} << (8 * j);
      word |= ((eight * kGatherBytes) >> 56) << (8 * b);
    }
    bits[w] = word;
  }
  return bits;
}

TPatternBits BlackBitsOf(const TCanvas& canvas) {
  TPatternBlock block;
  canvas.ReadPatternBlock(block);
  return BlackBitsOf(block);
}

}  // namespace nelt
