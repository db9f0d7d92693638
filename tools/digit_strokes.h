// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/image.h"

namespace nelt {

struct TStrokePoint {
  double x;
  double y;
};
// A pen stroke as a polyline in pattern coordinates (0..100, y down).
using TStroke = std::vector<TStrokePoint>;

// The pen strokes of the digit 0..5 as the shipped reference patterns draw it.
std::vector<TStroke> DigitStrokes(int digit);

// A 100 x 100 image, `ground` everywhere except where a round pen of `radius` pixels, moved
// along the strokes offset by (dx, dy), paints `ink`.
TImage RenderStrokes(const std::vector<TStroke>& strokes, double radius, int dx, int dy,
                     TColor ink = clBlack, TColor ground = clWhite);

// The reference pattern of the digit: black strokes on white, each digit's pen as broad as
// makes kReferenceBlackPixels black. Equal ink keeps a sparse pattern from winning thin
// drawings of a fuller one; this much ink keeps a drawing shifted by 3 pixels inside it.
inline constexpr int kReferenceBlackPixels = 1800;
TImage RenderReference(int digit);

// The picture shown when a digit wins: its reference pattern in colour.
TImage RenderResultPicture(const TImage& reference);

}  // namespace nelt
