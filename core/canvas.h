// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/color.h"

namespace nelt {

// A pattern is 100 columns (X) by 100 rows (Y); only that block of any surface takes part.
inline constexpr int kPatternSide = 100;
inline constexpr int kPatternPixels = kPatternSide * kPatternSide;

// The top-left pattern block of a surface, row by row: pixel (X, Y) at Y * kPatternSide + X.
using TPatternBlock = std::array<TColor, kPatternPixels>;

// Which pixels of a pattern block are black, 64 to a word: block pixel i is bit i % 64 of word
// i / 64. Where only that matters, a file is decoded into its pattern block and kept as these bits.
inline constexpr int kPatternBitsPerWord = 64;
inline constexpr int kPatternWords =
    (kPatternPixels + kPatternBitsPerWord - 1) / kPatternBitsPerWord;
using TPatternBits = std::array<std::uint64_t, kPatternWords>;

// A readable pixel surface. Pixels outside it read as clInvalid.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  virtual TColor Pixels(int X, int Y) const = 0;

  // Reads the whole pattern block at once. The default asks Pixels for each pixel; a surface
  // that holds a raster overrides it with a plain copy.
  virtual void ReadPatternBlock(TPatternBlock& block) const;
};

// Whether each pixel of a pattern block is black, 1 or 0, in the block's order: what decoding a
// file for recognition keeps of each pixel.
using TBlackFlag = std::uint8_t;
using TBlackFlags = std::array<TBlackFlag, kPatternPixels>;
// The same as bits.
TPatternBits BitsOfFlags(const TBlackFlags& black);

// The black pixels of a surface's pattern block.
TPatternBits BlackBitsOf(const TCanvas& canvas);

}  // namespace nelt
