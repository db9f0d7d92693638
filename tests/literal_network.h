// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/canvas.h"

namespace nelt::testing {

// The similarity layer exactly as the algorithm states it: for each prototype, 10,000 pixel
// reads through the canvas and a single-precision running sum. The reference the fast core
// must match to the bit; the benchmark times it too.
void LiteralScorePrototypes(const TCanvas& canvas);

}  // namespace nelt::testing
