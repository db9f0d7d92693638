// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests and benchmarks reach of the network beyond what the programs call.

#include "core/network.h"

namespace nelt {

// The competition of RunCompetition with another step in place of CoupledSum (the x87 chain
// itself, or its emulation), to compare them through whole competitions.
using TCoupledStep = float (*)(float next, float value, bool self);
TCompetitionHistory RunCompetition(TCoupledStep step);

// Back to the state at program start: every weight, output and cell 0, nothing trained. The
// program itself never forgets what it learned.
void ResetNetwork();

// A prototype stored from a canvas's pattern, as a test draws it.
inline void StorePrototype(int index, const TCanvas& canvas) {
  StorePrototype(index, BlackBitsOf(canvas));
}

}  // namespace nelt
