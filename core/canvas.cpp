// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas.h"

namespace nelt {

void TCanvas::ReadPatternBlock(TPatternBlock& block) const {
  for (int Y = 0; Y < kPatternSide; ++Y)
    for (int X = 0; X < kPatternSide; ++X) block[Y * kPatternSide + X] = Pixels(X, Y);
}

}  // namespace nelt
