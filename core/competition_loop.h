// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The competitive layer's loop, for network.cpp and for the tests that run it with another
// step than the program's; the programs call RunCompetition and Recognize (core/network.h).

#include "core/network.h"

namespace nelt {

// The competitive layer's loop for any step next + coupling(k, l) * value: RunCompetition's is
// CoupledSum. Every iteration's Next[l] += coupling(k, l) * Value[k], in exactly this order,
// then Value := Next.
template <class Step>
TCompetitionHistory CompetitionHistory(Step step, const TLayerValues& scores) {
  TCompetitionHistory history;
  history[0] = scores;
  for (int iteration = 1; iteration <= kCompetitionIterations; ++iteration) {
    const TLayerValues& value = history[iteration - 1];
    TLayerValues next{};
    for (int k = 0; k < kPrototypeCount; ++k)
      for (int l = 0; l < kPrototypeCount; ++l) next[l] = step(next[l], value[k], l == k);
    history[iteration] = next;
  }
  return history;
}

// The competition over the six Outputs with that step, left in Competitors. After the last
// iteration each cell's Next is the Value just taken from it.
template <class Step>
TCompetitionHistory RunCompetitionWith(Step step) {
  TLayerValues scores;
  for (int k = 0; k < kPrototypeCount; ++k) scores[k] = Prototypes[k].Output;
  const TCompetitionHistory history = CompetitionHistory(step, scores);
  for (int k = 0; k < kPrototypeCount; ++k)
    Competitors[k] = TCompetitor{history.back()[k], history.back()[k]};
  return history;
}

}  // namespace nelt
