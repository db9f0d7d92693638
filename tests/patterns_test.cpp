// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped working folder: trained from it, each reference wins on itself, and so do
// drawings of it such as a user makes with the 3-pixel brush: thinner and a little off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bitmap.h"
#include "core/image_paths.h"
#include "core/network.h"
#include "core/training.h"
#include "tests/test_canvas.h"
#include "tests/test_files.h"
#include "tools/digit_strokes.h"

namespace nelt::testing {
namespace {

// The shipped references' network as the command line scores against it.
TScoringForm TrainedOnTheReferences() {
  const auto network = std::make_unique<TPrototypes>();
  TrainFromReferenceImages(*network);
  return ScoringFormOf(*network);
}

class ShippedPatternsTest : public ::testing::Test {
 protected:
  TCurrentDir inPatterns_{PatternsDir()};
  const TScoringForm trained_ = TrainedOnTheReferences();
};

TEST_F(ShippedPatternsTest, EachReferenceWinsOnItselfWithFullScore) {
  for (int n = 0; n < kPrototypeCount; ++n) {
    TBitmap reference;
    reference.LoadFromFile(PatternImagePath(std::to_string(n)));
    EXPECT_EQ(reference.Width(), 100);
    EXPECT_EQ(reference.Height(), 100);
    const TRecognition recognition = Recognize(trained_, BlackBitsOf(reference));
    EXPECT_EQ(recognition.Winner, n);
    EXPECT_EQ(recognition.Scores()[n], kSaturation) << n;
    for (int k = 0; k < kPrototypeCount; ++k) {
      if (k == n) continue;
      EXPECT_LT(recognition.Scores()[k], 4900.0f)
          << "references " << n << " and " << k << " are too alike";
    }
  }
}

TEST_F(ShippedPatternsTest, ResultPicturesExist) {
  for (int n = 0; n < kPrototypeCount; ++n) {
    TBitmap picture;
    EXPECT_NO_THROW(picture.LoadFromFile(ResultImagePath(n))) << n;
    EXPECT_GT(picture.Width(), 0);
    EXPECT_LE(picture.Width(), 105);
    EXPECT_LE(picture.Height(), 105);
  }
}

TEST_F(ShippedPatternsTest, HandDrawnVariantsStillWin) {
  const double brushRadius[] = {1.0, 1.5};  // a 3-pixel brush, and a slightly broader stroke
  const std::pair<int, int> offsets[] = {{0, 0}, {3, 0}, {-3, 0}, {0, 3}, {0, -3}, {2, 2}, {-2, 3}};
  for (int n = 0; n < kPrototypeCount; ++n) {
    for (double radius : brushRadius) {
      for (auto [dx, dy] : offsets) {
        const TImage drawing = RenderStrokes(DigitStrokes(n), radius, dx, dy);
        EXPECT_EQ(Recognize(trained_, BlackBitsOf(TImageCanvas(drawing))).Winner, n)
            << "digit " << n << " radius " << radius << " offset " << dx << "," << dy;
      }
    }
  }
}

}  // namespace
}  // namespace nelt::testing
