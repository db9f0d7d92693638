// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/literal_network.h"

#include "core/network.h"

namespace nelt::testing {

// Adds the weight under each black pixel and subtracts it under the others, leaving the sum in
// Output. Weights run column by column, so pixel (3, 7) uses index 307 when the side is 100.
void LiteralScorePrototypes(const TCanvas& canvas) {
  for (TPrototype& prototype : Prototypes) {
    prototype.Output = 0.0f;
    for (int X = 0; X < kPatternSide; ++X) {
      for (int Y = 0; Y < kPatternSide; ++Y) {
        if (IsBlack(canvas.Pixels(X, Y)))
          prototype.Output += prototype.Weights[X * kPatternSide + Y];
        else
          prototype.Output -= prototype.Weights[X * kPatternSide + Y];
      }
    }
    // Only the top is capped; negative sums stay as they are.
    if (prototype.Output >= kSaturation) prototype.Output = kSaturation;
  }
}

}  // namespace nelt::testing
