// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/bmp/bmp_headers.h"
#include "core/canvas.h"

namespace nelt {

// Black or not black only: the pixels of one row of the pattern block as bits, pixel x at bit
// x % 64 of word x / 64, those past the image's width clear.
inline constexpr int kRowWords = (kPatternSide + kPatternBitsPerWord - 1) / kPatternBitsPerWord;
using TRowBits = std::array<std::uint64_t, kRowWords>;

// Bit x set for each of `columns` colours that is black: the plain way, for every format.
TRowBits BlackBitsOfColors(const TColor* colors, std::size_t columns);

// 1 bit a pixel with both palette entries present, decided for the image once: a pixel is
// black where its bit selects a black entry.
class TIndexed1Bits {
 public:
  TIndexed1Bits(const TBmpPalette& palette, std::size_t columns);

  // The first `columns` pixels of a row from the (columns + 7) / 8 bytes that hold them.
  TRowBits Row(std::span<const std::uint8_t> bytes) const;

 private:
  std::uint64_t Black(std::uint64_t set, std::size_t w) const;
  TRowBits flip_, varying_, always_;
};

// 24 bits a pixel: black where all three bytes are 0. Reads the 3 * columns bytes from `row`.
TRowBits BlackBitsRgb24(const std::uint8_t* row, std::size_t columns);

// Row y into the block, its pixel x at block pixel y * kPatternSide + x, where the block's bits
// are clear.
void PutBlockRow(const TRowBits& row, std::size_t y, TPatternBits& block);

}  // namespace nelt
