// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/exact_competition.h"

#include <algorithm>

#include "tests/x87_chain.h"

namespace nelt::testing {

// Makes test inputs and the reference outputs for them. Each iteration starts from zeros and adds
// in unit 0's share, then unit 1's and so on, because sums are rounded on the way and another
// order could change the last bits.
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

TLayerValues RecognitionLikeScores(std::mt19937& random) {
  std::uniform_int_distribution<int> score(-5000, 5000), near(-3, 3), kind(0, 4);
  TLayerValues s;
  for (float& x : s) x = static_cast<float>(score(random));
  // The mask gives 0 to 3, for negative draws too, so top + 2 stays within the six scores.
  const int top = score(random) & 3;
  switch (kind(random)) {
    case 0: s[top + 1] = s[top]; break;
    case 1: s[top + 1] = s[top + 2] = s[top]; break;
    case 2: s[top + 1] = s[top] - 1; break;
    // s[0] is shifted first and the rest build on it: 100 with a draw of 2 becomes 102, the others
    // 99 to 105.
    case 3:
      for (float& x : s) x = s[0] + static_cast<float>(near(random));
      break;
    default: break;
  }
  return s;
}

TImage ReferenceScoringOnWhite(float score) {
  TImage image{kPatternSide, kPatternSide, std::vector<TColor>(kPatternPixels, clWhite)};
  // For 4000, 1000 pixels are black: 9000 matches less 1000 mismatches, at a half each, give 4000.
  const auto black = static_cast<std::ptrdiff_t>(kSaturation - score);
  std::fill_n(image.Pixels.begin(), black, clBlack);
  return image;
}

}  // namespace nelt::testing
