// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include "core/canvas.h"
#include "core/color.h"

namespace nelt {

// An image in memory, top row first: pixel (X, Y) at Pixels[Y * Width + X].
struct TImage {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Pixels;
};

// The size of an image's top-left block, which is all that is kept where only that much is
// used: the pattern's, or a picture box's.
struct TBlockSize {
  int Columns = kPatternSide;
  int Rows = kPatternSide;
};

// An image read through the canvas interface: clInvalid outside it.
class TImageCanvas : public TCanvas {
 public:
  TImageCanvas() = default;
  explicit TImageCanvas(TImage image) : image_(std::move(image)) {}

  int Width() const { return image_.Width; }
  int Height() const { return image_.Height; }
  const TImage& Image() const { return image_; }

  TColor Pixels(int X, int Y) const override;
  void ReadPatternBlock(TPatternBlock& block) const override;

 protected:
  TImage image_;
};

}  // namespace nelt
