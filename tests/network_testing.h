// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests and benchmarks reach of the network beyond what the programs call.

#include "core/competition_loop.h"
#include "core/network.h"

namespace nelt::testing {

// The competition of RunCompetition with another step in place of CoupledSum (the x87 chain
// itself, or its emulation), to compare them through whole competitions.
using TCoupledStep = float (*)(float next, float value, bool self);
inline TCompetitionHistory RunCompetition(TCoupledStep step) { return RunCompetitionWith(step); }
using nelt::RunCompetition;

// Back to the state at program start: every weight, output and cell 0. The program itself
// never forgets what it learned.
inline void ResetNetwork() {
  Prototypes.fill(TPrototype{});
  for (TCompetitor& unit : Competitors) unit = TCompetitor{};
}

// A prototype stored from a canvas's pattern, as a test draws it.
inline void StorePrototype(int index, const TCanvas& canvas) {
  nelt::StorePrototype(index, BlackBitsOf(canvas));
}
using nelt::StorePrototype;

}  // namespace nelt::testing
