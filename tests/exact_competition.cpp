// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/exact_competition.h"

#include <algorithm>

#include "tests/x87_chain.h"

namespace nelt::testing {

TCompetitionHistory ExactCompetitionHistory(const TLayerValues& scores) {
  TCompetitionHistory history;
  history[0] = scores;
  for (int iteration = 1; iteration <= kCompetitionIterations; ++iteration) {
    TLayerValues next{};
    for (int k = 0; k < kPrototypeCount; ++k)
      ExactCoupledSums(next.data(), kPrototypeCount, history[iteration - 1][k], k);
    history[iteration] = next;
  }
  return history;
}

TImage ReferenceScoringOnWhite(float score) {
  TImage image{kPatternSide, kPatternSide, std::vector<TColor>(kPatternPixels, clWhite)};
  const auto black = static_cast<std::ptrdiff_t>(kSaturation - score);
  std::fill_n(image.Pixels.begin(), black, clBlack);
  return image;
}

}  // namespace nelt::testing
