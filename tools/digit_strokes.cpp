// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/digit_strokes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/canvas.h"

namespace nelt {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// An elliptic arc from angle `from` to `to` in degrees (0 = right, 90 = down).
TStroke Arc(double cx, double cy, double rx, double ry, double from, double to) {
  constexpr int kSteps = 48;
  TStroke stroke;
  // Both ends are included, 49 points in all, so an arc of 360 degrees closes on its starting
  // point.
  for (int i = 0; i <= kSteps; ++i) {
    const double t = (from + (to - from) * i / kSteps) * kDegree;
    stroke.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return stroke;
}

// No point is added between the two parts, so the renderer joins them with a straight segment.
void Append(TStroke& stroke, const TStroke& more) {
  stroke.insert(stroke.end(), more.begin(), more.end());
}

double DistanceToSegment(double px, double py, TStrokePoint a, TStrokePoint b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double length2 = vx * vx + vy * vy;
  // t is the position along the segment of the point's projection. A segment of zero length takes
  // t = 0, which avoids dividing by zero and measures the distance to a.
  double t = length2 > 0 ? ((px - a.x) * vx + (py - a.y) * vy) / length2 : 0.0;
  // Beyond either end the nearest point is the end itself, which gives strokes round caps.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.x + t * vx), py - (a.y + t * vy));
}

int BlackPixels(const TImage& image) {
  return static_cast<int>(std::count(image.Pixels.begin(), image.Pixels.end(), clBlack));
}

// The smallest pen radius (to 1/1000 pixel) at which the strokes make `black` black pixels.
double PenRadiusForInk(const std::vector<TStroke>& strokes, int black) {
  // Bisection, relying on a broader pen never blackening fewer pixels. low moves up when the ink
  // is short, high moves down when it suffices; the 19.5 range falls below 1/1000 after 15
  // halvings, each costing a full render.
  double low = 0.5, high = 20.0;
  while (high - low > 1e-3) {
    const double middle = (low + high) / 2;
    (BlackPixels(RenderStrokes(strokes, middle, 0, 0)) < black ? low : high) = middle;
  }
  // high is the side that reached the wanted ink; it stays 20 if no tried radius did.
  return high;
}

constexpr TColor kResultInk = RgbColor(0x1F, 0x3A, 0x93);
constexpr TColor kResultGround = RgbColor(0xFF, 0xF4, 0xD6);

}  // namespace

std::vector<TStroke> DigitStrokes(int digit) {
  switch (digit) {
    case 0: return {Arc(50, 50, 20, 34, -90, 270)};
    case 1: return {{{38, 28}, {53, 14}, {53, 86}}, {{38, 86}, {68, 86}}};
    case 2: {
      // From the left over the top to 20 degrees below the right, about (67.9, 40.5); the appended
      // points then draw the diagonal and the base.
      TStroke s = Arc(50, 34, 19, 19, 180, 380);
      Append(s, {{30, 86}, {72, 86}});
      return {s};
    }
    case 3: {
      TStroke s = Arc(48, 32, 18, 17, 200, 450);
      // The upper bowl ends at 450 degrees, the same as 90, at (48, 49); the lower one starts at
      // (48, 48), so the joint is one unit long.
      Append(s, Arc(48, 67, 21, 19, -90, 160));
      return {s};
    }
    case 4: return {{{64, 86}, {64, 14}, {27, 64}, {76, 64}}};
    case 5: {
      TStroke s = {{70, 14}, {34, 14}, {32, 47}};
      Append(s, Arc(49, 63, 22, 22, -135, 145));
      return {s};
    }
    // Other digits have no strokes and render as bare ground.
    default: return {};
  }
}

TImage RenderStrokes(const std::vector<TStroke>& strokes, double radius, int dx, int dy, TColor ink,
                     TColor ground) {
  TImage image{kPatternSide, kPatternSide,
               std::vector<TColor>(static_cast<std::size_t>(kPatternPixels), ground)};
  for (int y = 0; y < kPatternSide; ++y) {
    for (int x = 0; x < kPatternSide; ++x) {
      // The pixel's centre, moved back by the offset, against the strokes.
      const double px = x + 0.5 - dx, py = y + 0.5 - dy;
      for (const TStroke& stroke : strokes) {
        bool inked = false;
        // Writing i + 1 < size() keeps an empty stroke from wrapping the unsigned size. A stroke
        // of one point has no segment and paints nothing.
        for (std::size_t i = 0; i + 1 < stroke.size() && !inked; ++i)
          inked = DistanceToSegment(px, py, stroke[i], stroke[i + 1]) <= radius;
        if (inked) {
          image.Pixels[static_cast<std::size_t>(y) * kPatternSide + x] = ink;
          // One stroke in reach settles the pixel, so crossing strokes don't matter.
          break;
        }
      }
    }
  }
  return image;
}

TImage RenderReference(int digit) {
  const std::vector<TStroke> strokes = DigitStrokes(digit);
  return RenderStrokes(strokes, PenRadiusForInk(strokes, kReferenceBlackPixels), 0, 0);
}

TImage RenderResultPicture(const TImage& reference) {
  TImage picture = reference;
  for (TColor& pixel : picture.Pixels) pixel = IsBlack(pixel) ? kResultInk : kResultGround;
  return picture;
}

}  // namespace nelt
