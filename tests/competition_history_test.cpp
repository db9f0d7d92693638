// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The competitive layer's values after each iteration, as the window and the command line show
// them, against the exact model of the layer.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/exact_competition.h"
#include "tests/network_testing.h"

namespace nelt::testing {
namespace {

// The first row and value where two histories' bits differ, as text; empty where none does.
std::string FirstDifference(const TCompetitionHistory& got, const TCompetitionHistory& expected) {
  for (std::size_t i = 0; i < got.size(); ++i)
    for (int k = 0; k < kPrototypeCount; ++k)
      if (std::bit_cast<std::uint32_t>(got[i][k]) != std::bit_cast<std::uint32_t>(expected[i][k]))
        return "after " + std::to_string(i) + " iterations, unit " + std::to_string(k) + ": " +
               std::to_string(got[i][k]) + " instead of " + std::to_string(expected[i][k]);
  return {};
}

// The near ties, a golden case and scores as recognition makes them.
std::vector<TLayerValues> Scores() {
  std::vector<TLayerValues> all(std::begin(kNearTieScores), std::end(kNearTieScores));
  all.push_back({4321.5f, -17, 2500, 4999.5f, -5000, 0});
  std::mt19937 random(38);
  for (int i = 0; i < 2000; ++i) all.push_back(RecognitionLikeScores(random));
  return all;
}

class CompetitionHistoryTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetNetwork(); }
};

// Every value after every iteration is the single the exact model stores then, whichever way
// the competition runs: in the window's memory (which keeps the last row as its
// outputs), and as part of a whole recognition.
TEST_F(CompetitionHistoryTest, EveryIterationIsTheExactModels) {
  for (const TLayerValues& scores : Scores()) {
    const TCompetitionHistory exact = ExactCompetitionHistory(scores);

    for (int k = 0; k < kPrototypeCount; ++k) Prototypes[k].Output = scores[k];
    ASSERT_EQ(FirstDifference(RunCompetition(), exact), "") << "in memory, " << scores[0];
    for (int k = 0; k < kPrototypeCount; ++k)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(Competitors[k].Value),
                std::bit_cast<std::uint32_t>(exact.back()[k]))
          << "the outputs left, " << scores[0];
  }
}

// The near ties through a whole recognition of a white input, whose winners part as their last
// bits say.
TEST_F(CompetitionHistoryTest, NearTiesThroughAWholeRecognition) {
  const int winners[] = {0, 3, 2};
  for (std::size_t i = 0; i < std::size(kNearTieScores); ++i) {
    for (int k = 0; k < kPrototypeCount; ++k)
      StorePrototype(k, TImageCanvas(ReferenceScoringOnWhite(kNearTieScores[i][k])));
    const TRecognition recognition = Recognize(ScoringFormOf(Prototypes), TPatternBits{});
    EXPECT_EQ(FirstDifference(recognition.Iterations, ExactCompetitionHistory(kNearTieScores[i])),
              "")
        << "tie " << i;
    EXPECT_EQ(recognition.Outputs(), recognition.Iterations.back()) << "tie " << i;
    EXPECT_EQ(recognition.Winner, winners[i]) << "tie " << i;
  }
}

}  // namespace
}  // namespace nelt::testing
