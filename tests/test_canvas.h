// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "core/canvas.h"
#include "core/image.h"
#include "core/network.h"

namespace nelt::testing {

// A surface of any size held in memory, read only through Pixels, as a foreign canvas is.
class TRasterCanvas : public TCanvas {
 public:
  TRasterCanvas(int width, int height, TColor fill = clWhite)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

  TColor Pixels(int X, int Y) const override {
    if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return clInvalid;
    return pixels_[static_cast<std::size_t>(Y) * width_ + X];
  }
  void Set(int X, int Y, TColor color) {
    pixels_[static_cast<std::size_t>(Y) * width_ + X] = color;
  }
  // The same pixels as an image in memory, read as a loaded bitmap is.
  TImage AsImage() const { return TImage{width_, height_, pixels_}; }

 private:
  int width_, height_;
  std::vector<TColor> pixels_;
};

// The black bits of an image's pattern block, as the similarity layer sees them when it reads
// the image through its canvas: the oracle for decoding a file to its pattern block's bits.
inline TPatternBits BlackBitsThroughCanvas(const TImage& image) {
  return BlackBitsOf(TImageCanvas(image));
}

// Random black pixels with the given probability, on a ground of random not-black colours
// (including near-black ones and the invalid value).
inline TRasterCanvas RandomPattern(std::mt19937& random, double blackShare,
                                   int side = kPatternSide) {
  static constexpr TColor kGrounds[] = {clWhite, 0x00010101, 0x00000001, 0x00808080, clInvalid};
  TRasterCanvas canvas(side, side);
  std::bernoulli_distribution black(blackShare);
  std::uniform_int_distribution<int> ground(0, 4);
  for (int Y = 0; Y < side; ++Y)
    for (int X = 0; X < side; ++X)
      canvas.Set(X, Y, black(random) ? clBlack : kGrounds[ground(random)]);
  return canvas;
}

inline std::uint32_t BitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

}  // namespace nelt::testing
