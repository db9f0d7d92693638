// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image.h"

#include <algorithm>

namespace nelt {

TColor TImageCanvas::Pixels(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= image_.Width || Y >= image_.Height) return clInvalid;
  // The checks above leave X and Y non-negative, and the cast makes the product std::size_t, so a
  // large image's row offset does not overflow int.
  return image_.Pixels[static_cast<std::size_t>(Y) * image_.Width + X];
}

namespace {

// The pattern block's pixels right of and below an image's `columns` by `rows`: outside it.
void FillOutsideImage(TPatternBlock& block, int columns, int rows) {
  for (int Y = 0; Y < rows; ++Y)
    std::fill(&block[Y * kPatternSide] + columns, &block[Y * kPatternSide] + kPatternSide,
              clInvalid);
  std::fill(block.begin() + rows * kPatternSide, block.end(), clInvalid);
}

}  // namespace

void TImageCanvas::ReadPatternBlock(TPatternBlock& block) const {
  const int columns = std::min(image_.Width, kPatternSide);
  const int rows = std::min(image_.Height, kPatternSide);
  for (int Y = 0; Y < rows; ++Y) {
    const TColor* source = &image_.Pixels[static_cast<std::size_t>(Y) * image_.Width];
    std::copy(source, source + columns, &block[Y * kPatternSide]);
  }
  FillOutsideImage(block, columns, rows);
}

}  // namespace nelt
