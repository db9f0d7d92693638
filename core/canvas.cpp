// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas.h"

#include <cstdint>

namespace nelt {

void TCanvas::ReadPatternBlock(TPatternBlock& block) const {
  for (int Y = 0; Y < kPatternSide; ++Y)
    for (int X = 0; X < kPatternSide; ++X) block[Y * kPatternSide + X] = Pixels(X, Y);
}

TPatternBits BlackBitsOf(const TCanvas& canvas) {
  TPatternBlock block;
  canvas.ReadPatternBlock(block);
  TPatternBits bits{};
  for (int i = 0; i < kPatternPixels; ++i)
    bits[i / kPatternBitsPerWord] |= static_cast<std::uint64_t>(IsBlack(block[i]))
                                     << (i % kPatternBitsPerWord);
  return bits;
}

}  // namespace nelt
