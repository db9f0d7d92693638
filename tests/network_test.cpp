// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/network.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "tests/exact_competition.h"
#include "tests/literal_network.h"
#include "tests/network_testing.h"
#include "tests/step_operands.h"
#include "tests/test_canvas.h"

namespace nelt::testing {
namespace {

using TScores = std::array<float, kPrototypeCount>;
using TBits = std::array<std::uint32_t, kPrototypeCount>;

class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetNetwork(); }
  void TearDown() override { ResetNetwork(); }
};

TBits LayerBits(const TLayerValues& values) {
  TBits bits;
  for (int k = 0; k < kPrototypeCount; ++k) bits[k] = BitsOf(values[k]);
  return bits;
}

TBits CompetitorBits() {
  TLayerValues values;
  for (int k = 0; k < kPrototypeCount; ++k) values[k] = Competitors[k].Value;
  return LayerBits(values);
}

// With no step named, the competition runs as recognition runs it.
void SetScoresAndCompete(const TScores& scores, TCoupledStep step = nullptr) {
  for (int k = 0; k < kPrototypeCount; ++k) Prototypes[k].Output = scores[k];
  if (step)
    RunCompetition(step);
  else
    RunCompetition();
}

TEST_F(NetworkTest, StoresHalfWeightsWithXAsTheMajorIndex) {
  TRasterCanvas canvas(kPatternSide, kPatternSide);
  canvas.Set(3, 7, clBlack);   // X = 3, Y = 7
  canvas.Set(99, 0, clBlack);  // last column, first row
  StorePrototype(4, canvas);

  const float* weights = Prototypes[4].Weights;
  EXPECT_EQ(BitsOf(weights[3 * 100 + 7]), 0x3F000000u);
  EXPECT_EQ(BitsOf(weights[99 * 100 + 0]), 0x3F000000u);
  EXPECT_EQ(BitsOf(weights[7 * 100 + 3]), 0xBF000000u) << "transposed index";
  int black = 0;
  for (float w : Prototypes[4].Weights) {
    ASSERT_TRUE(BitsOf(w) == 0x3F000000u || BitsOf(w) == 0xBF000000u);
    black += w > 0;
  }
  EXPECT_EQ(black, 2);
  for (int k : {0, 1, 2, 3, 5})
    for (float w : Prototypes[k].Weights) ASSERT_EQ(BitsOf(w), 0u) << "prototype " << k;
}

// The pure recognition of a pattern gives what the window's steps leave in the network memory,
// reads only the network it is given, and writes nothing.
TEST_F(NetworkTest, RecognitionIsTheWindowsStepsWithoutTheirMemory) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> density(0.0, 1.0);
  const auto trained = std::make_unique<TPrototypes>();  // another network than the window's
  for (int round = 0; round < 20; ++round) {
    ResetNetwork();
    trained->fill(TPrototype{});
    for (int k = 0; k < kPrototypeCount; ++k)
      if (k != round % kPrototypeCount) {  // one left untrained
        const TPatternBits black = BlackBitsOf(RandomPattern(random, density(random)));
        StorePrototype(k, black);
        StorePrototype(k, black, *trained);
      }
    const TRasterCanvas input = RandomPattern(random, density(random));
    ScorePrototypes(input);
    RunCompetition();
    const int winner = SelectWinner();
    TBits scores, outputs;
    for (int k = 0; k < kPrototypeCount; ++k) {
      scores[k] = BitsOf(Prototypes[k].Output);
      outputs[k] = BitsOf(Competitors[k].Value);
    }

    ResetNetwork();  // what Recognize reads is its arguments alone
    const TRecognition recognition = Recognize(ScoringFormOf(*trained), BlackBitsOf(input));
    EXPECT_EQ(LayerBits(recognition.Scores()), scores) << round;
    EXPECT_EQ(LayerBits(recognition.Outputs()), outputs) << round;
    EXPECT_EQ(recognition.Winner, winner) << round;
    for (int k = 0; k < kPrototypeCount; ++k) {
      EXPECT_EQ(BitsOf(Prototypes[k].Output), 0u) << "written: output " << k;
      EXPECT_EQ(BitsOf(Competitors[k].Value), 0u) << "written: competitor " << k;
    }
  }
}

// Weights written straight into the window's memory decide its scores, whatever stood there
// before: scoring reads them as they are when it runs.
// Only a colour of exactly 0 is black: a drawing in any near-black colour, one channel at 1, or
// the value of a pixel outside a surface, scores against an all-black prototype as white does.
TEST_F(NetworkTest, OnlyExactlyBlackIsBlack) {
  const struct {
    TColor color;
    float score;
  } cases[] = {
      {clBlack, 5000},
      {RgbColor(1, 0, 0), -5000},
      {RgbColor(0, 1, 0), -5000},
      {RgbColor(0, 0, 1), -5000},
      {clInvalid, -5000},
      {clWhite, -5000},
  };
  StorePrototype(0, TRasterCanvas(kPatternSide, kPatternSide, clBlack));
  for (const auto& c : cases) {
    ScorePrototypes(TRasterCanvas(kPatternSide, kPatternSide, c.color));
    EXPECT_EQ(Prototypes[0].Output, c.score) << std::hex << c.color;
  }
}

TEST_F(NetworkTest, WindowScoresFollowTheWeightsAsTheyStand) {
  // Prototype 0's weights: one value everywhere, or +0.5 down column X = 0, -0.5 down X = 1 and
  // 0 elsewhere, or +0.5 at the pixel (X, Y) = (3, 7) alone.
  enum class Weights { AllPlus, AllMinus, AllZero, TwoColumns, OnePixel };
  struct Case {
    const char* name;
    Weights weights;
    TRasterCanvas (*input)();
    float score;
  };
  const auto white = [] { return TRasterCanvas(kPatternSide, kPatternSide); };
  const auto black = [] { return TRasterCanvas(kPatternSide, kPatternSide, clBlack); };
  // Black in column 0 from row 0 to 49 and in column 1 from row 0 to 24.
  const auto twoRuns = [] {
    TRasterCanvas c(kPatternSide, kPatternSide);
    for (int Y = 0; Y < 50; ++Y) c.Set(0, Y, clBlack);
    for (int Y = 0; Y < 25; ++Y) c.Set(1, Y, clBlack);
    return c;
  };
  const auto at3And7 = [] {
    TRasterCanvas c(kPatternSide, kPatternSide);
    c.Set(3, 7, clBlack);
    return c;
  };
  const auto at7And3 = [] {
    TRasterCanvas c(kPatternSide, kPatternSide);
    c.Set(7, 3, clBlack);
    return c;
  };
  const Case cases[] = {
      {"all +0.5, all black", Weights::AllPlus, black, 5000},
      {"all +0.5, all white", Weights::AllPlus, white, -5000},
      {"all -0.5, all black", Weights::AllMinus, black, -5000},
      {"all -0.5, all white", Weights::AllMinus, white, 5000},
      {"all 0 over a stored pattern", Weights::AllZero, black, 0},
      // Column 0: 50 agree, 50 differ; column 1: 25 black against -0.5, 75 white.
      {"two columns", Weights::TwoColumns, twoRuns, (50 - 50 - 25 + 75) * 0.5f},
      {"one pixel, black there", Weights::OnePixel, at3And7, 0.5f},
      {"one pixel, black at its transpose", Weights::OnePixel, at7And3, -0.5f},
  };
  std::mt19937 random(3);
  for (const Case& c : cases) {
    ResetNetwork();
    // What training left there first, to be overwritten.
    for (int k = 0; k < kPrototypeCount; ++k) StorePrototype(k, RandomPattern(random, 0.5));
    float* weights = Prototypes[0].Weights;
    for (int i = 0; i < kPatternPixels; ++i) {
      const int X = i / kPatternSide, Y = i % kPatternSide;
      float w = 0.0f;
      switch (c.weights) {
        case Weights::AllPlus: w = kWeightBlack; break;
        case Weights::AllMinus: w = kWeightNotBlack; break;
        case Weights::AllZero: break;
        case Weights::TwoColumns: w = X == 0 ? kWeightBlack : X == 1 ? kWeightNotBlack : 0; break;
        case Weights::OnePixel: w = X == 3 && Y == 7 ? kWeightBlack : 0; break;
      }
      weights[i] = w;
    }
    for (int k = 1; k < kPrototypeCount; ++k) std::ranges::fill(Prototypes[k].Weights, 0.0f);
    ScorePrototypes(c.input());
    EXPECT_EQ(Prototypes[0].Output, c.score) << c.name;
    for (int k = 1; k < kPrototypeCount; ++k)
      EXPECT_EQ(BitsOf(Prototypes[k].Output), 0u) << c.name << ", prototype " << k;
  }
}

// The fast similarity layer against the literal per-pixel loop, on random prototypes and
// inputs, some prototypes left untrained, densities from empty to full.
TEST_F(NetworkTest, ScoresMatchTheLiteralLoopToTheBit) {
  std::mt19937 random(20261216);
  std::uniform_real_distribution<double> density(0.0, 1.0);
  std::bernoulli_distribution trained(0.8);
  for (int round = 0; round < 150; ++round) {
    ResetNetwork();
    for (int k = 0; k < kPrototypeCount; ++k)
      if (trained(random)) StorePrototype(k, RandomPattern(random, density(random)));
    const double share = round % 10 == 0 ? (round % 20 == 0 ? 0.0 : 1.0) : density(random);
    const TRasterCanvas input = RandomPattern(random, share);

    LiteralScorePrototypes(input);
    TBits expected;
    for (int k = 0; k < kPrototypeCount; ++k) expected[k] = BitsOf(Prototypes[k].Output);
    for (TPrototype& p : Prototypes) p.Output = 12345.0f;  // must be overwritten

    ScorePrototypes(input);
    for (int k = 0; k < kPrototypeCount; ++k)
      ASSERT_EQ(BitsOf(Prototypes[k].Output), expected[k])
          << "round " << round << " prototype " << k;
  }
}

// Any mix of the three weights, scored through the form derived from them (the command line's
// path) and by the window, against the literal running sum over the pixels.
TEST_F(NetworkTest, ScoringFormGivesTheLiteralRunningSumForAnyMixOfWeights) {
  struct Case {
    const char* name;
    double plus, minus;  // the shares of +0.5 and -0.5; the rest are zeros of either sign
  };
  const Case cases[] = {
      {"all +0.5", 1, 0},
      {"all -0.5", 0, 1},
      {"all zeros", 0, 0},
      {"half and half", 0.5, 0.5},
      {"a third each", 1.0 / 3, 1.0 / 3},
      {"mostly zeros", 0.05, 0.05},
      {"+0.5 among zeros", 0.4, 0},
      {"-0.5 among zeros", 0, 0.4},
  };
  std::mt19937 random(12);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  for (const Case& c : cases) {
    for (const double share : {0.0, 0.2, 0.5, 1.0}) {
      ResetNetwork();
      for (TPrototype& prototype : Prototypes)
        for (float& w : prototype.Weights) {
          const double u = uniform(random);
          w = u < c.plus              ? kWeightBlack
              : u < c.plus + c.minus  ? kWeightNotBlack
              : uniform(random) < 0.5 ? 0.0f
                                      : -0.0f;
        }
      const TRasterCanvas input = RandomPattern(random, share);
      LiteralScorePrototypes(input);
      TBits literal;
      for (int k = 0; k < kPrototypeCount; ++k) literal[k] = BitsOf(Prototypes[k].Output);

      EXPECT_EQ(LayerBits(Recognize(ScoringFormOf(Prototypes), BlackBitsOf(input)).Scores()),
                literal)
          << c.name << ", input share " << share;
      ScorePrototypes(input);
      TBits window;
      for (int k = 0; k < kPrototypeCount; ++k) window[k] = BitsOf(Prototypes[k].Output);
      EXPECT_EQ(window, literal) << c.name << ", input share " << share;
    }
  }
}

// Final outputs computed by an exact model of the arithmetic (tests/tools/competition_golden.py):
// products and sums rounded to a 64-bit significand, every store to single.
TEST_F(NetworkTest, CompetitionRoundsLikeExtendedPrecisionHardware) {
  struct Case {
    TScores scores;
    TBits outputs;
    int winner;
  };
  const Case cases[] = {
      {{5000, 5000, 0, 0, 0, 0},
       {0x48321BB6, 0x48321BB6, 0xC7B21BB8, 0xC7B21BB2, 0xC7B21BB6, 0xC7B21BB9},
       0},
      {{0, 0, 100, 100, 0, 0},
       {0xC4E3FA7E, 0xC4E3FA7E, 0x4563FA80, 0x4563FA83, 0xC4E3FA87, 0xC4E3FA85},
       3},
      {{100, 100, 100, 0, 0, 0},
       {0x452AFBE4, 0x452AFBE4, 0x452AFBE6, 0xC52AFBE2, 0xC52AFBE5, 0xC52AFBE6},
       2},
      {{4321.5f, -17, 2500, 4999.5f, -5000, 0},
       {0x482A50E4, 0xC77600CE, 0x4791FA42, 0x484E8B16, 0xC8A3E09F, 0xC7725EA8},
       3},
  };
  std::vector<std::pair<const char*, TCoupledStep>> paths = CoupledSteps();
  paths.emplace_back("as recognition runs it", nullptr);
  for (const auto& [how, step] : paths) {
    for (const Case& c : cases) {
      SetScoresAndCompete(c.scores, step);
      EXPECT_EQ(CompetitorBits(), c.outputs) << how << ", scores starting " << c.scores[0];
      EXPECT_EQ(SelectWinner(), c.winner) << how << ", scores starting " << c.scores[0];
    }
  }
}

// Pixels first .. first + count - 1 of the block black, the rest white.
TPatternBits BlackRun(int first, int count) {
  TPatternBits bits{};
  for (int i = first; i < first + count; ++i)
    bits[i / kPatternBitsPerWord] |= std::uint64_t{1} << (i % kPatternBitsPerWord);
  return bits;
}

TRasterCanvas CanvasOf(const TPatternBits& bits) {
  TRasterCanvas canvas(kPatternSide, kPatternSide);
  for (int i = 0; i < kPatternPixels; ++i)
    if ((bits[i / kPatternBitsPerWord] >> (i % kPatternBitsPerWord)) & 1)
      canvas.Set(i % kPatternSide, i / kPatternSide, clBlack);
  return canvas;
}

// Equal highest scores, reached through real patterns: the winner is the strictly largest
// final output, the lower index where those are equal too. Outputs by
// tests/tools/competition_golden.py. Recognize and the window's steps give the same, iteration
// by iteration.
TEST_F(NetworkTest, TiedTopScoresWinAsTheirFinalOutputsSay) {
  struct Case {
    const char* name;
    TPatternBits input;
    std::array<std::optional<TPatternBits>, kPrototypeCount> prototypes;  // none: untrained
    TScores scores;
    TBits outputs;
    int winner;
  };
  const std::nullopt_t untrained = std::nullopt;
  const TPatternBits white = BlackRun(0, 0), black = BlackRun(0, kPatternPixels);
  const Case cases[] = {
      {"two prototypes identical to the input: units 0 and 1 end equal",
       BlackRun(0, 3000),
       {BlackRun(0, 3000), BlackRun(0, 3000), untrained, untrained, untrained, untrained},
       {5000, 5000, 0, 0, 0, 0},
       {0x48321BB6, 0x48321BB6, 0xC7B21BB8, 0xC7B21BB2, 0xC7B21BB6, 0xC7B21BB9},
       0},
      {"two at 100 beside trained and untrained zeros: unit 3 ends above unit 2",
       white,
       {untrained, BlackRun(0, 5000), BlackRun(0, 4900), BlackRun(5100, 4900), BlackRun(5000, 5000),
        untrained},
       {0, 0, 100, 100, 0, 0},
       {0xC4E3FA7E, 0xC4E3FA7E, 0x4563FA80, 0x4563FA83, 0xC4E3FA87, 0xC4E3FA85},
       3},
      {"three at 100: unit 2 ends above units 0 and 1",
       black,
       {BlackRun(0, 5100), BlackRun(4900, 5100), BlackRun(2000, 5100), untrained, untrained,
        untrained},
       {100, 100, 100, 0, 0, 0},
       {0x452AFBE4, 0x452AFBE4, 0x452AFBE6, 0xC52AFBE2, 0xC52AFBE5, 0xC52AFBE6},
       2},
      {"the last two at 4000: unit 5 ends above unit 4",
       BlackRun(2000, 3000),
       {untrained, untrained, untrained, untrained, BlackRun(1500, 3000), BlackRun(2500, 3000)},
       {0, 0, 0, 0, 4000, 4000},
       {0xC78E7C92, 0xC78E7C92, 0xC78E7C96, 0xC78E7C97, 0x480E7C94, 0x480E7C95},
       5},
      {"every score below zero, the top two equal at the end",
       white,
       {BlackRun(0, 5200), BlackRun(4800, 5200), BlackRun(0, 5300), BlackRun(4700, 5300),
        BlackRun(100, 5300), BlackRun(200, 5300)},
       {-200, -200, -300, -300, -300, -300},
       {0x4563FA8A, 0x4563FA8A, 0xC4E3FA80, 0xC4E3FA8E, 0xC4E3FA88, 0xC4E3FA90},
       0},
      {"three at 2500 in turn with 1000: units 2 and 4 end equal, above unit 0",
       white,
       {BlackRun(0, 2500), BlackRun(0, 4000), BlackRun(5000, 2500), BlackRun(6000, 4000),
        BlackRun(7500, 2500), BlackRun(100, 4000)},
       {2500, 1000, 2500, 1000, 2500, 1000},
       {0x47204C24, 0xC7204C22, 0x47204C26, 0xC7204C26, 0x47204C26, 0xC7204C26},
       2},
  };
  for (const Case& c : cases) {
    ResetNetwork();
    for (int k = 0; k < kPrototypeCount; ++k)
      if (c.prototypes[k]) StorePrototype(k, *c.prototypes[k]);
    const TRecognition recognition = Recognize(ScoringFormOf(Prototypes), c.input);
    EXPECT_EQ(recognition.Scores(), c.scores) << c.name;
    EXPECT_EQ(LayerBits(recognition.Outputs()), c.outputs) << c.name;
    EXPECT_EQ(recognition.Winner, c.winner) << c.name;

    ScorePrototypes(CanvasOf(c.input));
    const TCompetitionHistory history = RunCompetition();
    for (int i = 0; i <= kCompetitionIterations; ++i)
      ASSERT_EQ(LayerBits(history[i]), LayerBits(recognition.Iterations[i]))
          << c.name << ", iteration " << i;
    EXPECT_EQ(CompetitorBits(), c.outputs) << c.name;
    EXPECT_EQ(SelectWinner(), c.winner) << c.name;
  }
}

TEST_F(NetworkTest, WinnerIsTheFirstStrictlyLargestAboveTheStartValue) {
  struct Case {
    std::array<float, kPrototypeCount> values;
    int winner;
  };
  const Case cases[] = {
      {{1, 2, 3, 3, 2, 1}, 2},                                // tie: the lower index
      {{-20000, -10000, -10000, -20000, -30000, -10000}, 0},  // nothing above -10000
      {{-20000, -9999.5f, -10000, -20000, -30000, -9999}, 5},
      {{7, 7, 7, 7, 7, 7}, 0},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < kPrototypeCount; ++k) Competitors[k].Value = c.values[k];
    EXPECT_EQ(SelectWinner(), c.winner) << "values starting " << c.values[0];
  }
}

// Every cell is replaced: its Value by the output, its Next by the sum it was taken from, the
// same value; the weights stay as they are.
TEST_F(NetworkTest, CompetitionReplacesEveryCellAndNothingElse) {
  StorePrototype(0, TRasterCanvas(kPatternSide, kPatternSide));
  for (const TScores& scores :
       {TScores{0, 0, 0, 0, 0, 0}, TScores{3240, 3332, 5000, 3635, 2589, 3061}}) {
    Competitors[3] = {99.0f, -99.0f};
    SetScoresAndCompete(scores);
    const TLayerValues outputs = ExactCompetitionHistory(scores).back();
    for (int k = 0; k < kPrototypeCount; ++k) {
      EXPECT_EQ(BitsOf(Competitors[k].Value), BitsOf(outputs[k])) << k;
      EXPECT_EQ(BitsOf(Competitors[k].Next), BitsOf(outputs[k])) << k;
    }
  }
  EXPECT_EQ(BitsOf(Prototypes[0].Weights[0]), 0xBF000000u) << "weights untouched";
}

// A prototype image and the score it must give for an input, through the whole recognition.
struct EdgeCase {
  std::string name;
  TRasterCanvas (*reference)();  // stored as prototype 2; the others stay untrained
  TRasterCanvas (*input)();
  float score;  // of prototype 2
  int winner;
};

TRasterCanvas Blank() { return TRasterCanvas(kPatternSide, kPatternSide); }
TRasterCanvas AllBlack() { return TRasterCanvas(kPatternSide, kPatternSide, clBlack); }
// A cross of 199 black pixels, not symmetric in X and Y.
TRasterCanvas Cross() {
  TRasterCanvas c = Blank();
  for (int i = 0; i < kPatternSide; ++i) {
    c.Set(i, 30, clBlack);
    if (i != 30) c.Set(60, i, clBlack);
  }
  return c;
}
TRasterCanvas CrossInverted() {
  TRasterCanvas c = Cross();
  for (int Y = 0; Y < kPatternSide; ++Y)
    for (int X = 0; X < kPatternSide; ++X) c.Set(X, Y, IsBlack(c.Pixels(X, Y)) ? clWhite : clBlack);
  return c;
}
TRasterCanvas BlackSquare50() { return TRasterCanvas(50, 50, clBlack); }
// 200 x 200: black only in the top-left 100 x 100, everything beyond is white.
TRasterCanvas BlackQuarterOf200() {
  TRasterCanvas c(200, 200);
  for (int Y = 0; Y < 100; ++Y)
    for (int X = 0; X < 100; ++X) c.Set(X, Y, clBlack);
  return c;
}
TRasterCanvas Black200() { return TRasterCanvas(200, 200, clBlack); }

TEST_F(NetworkTest, EdgeCasesThroughAWholeRecognition) {
  const EdgeCase cases[] = {
      // Prototype 2 holds the reference; the others stay untrained and score 0.
      {"identical", Cross, Cross, 5000.0f, 2},
      {"inverse", Cross, CrossInverted, -5000.0f, 0},
      {"white input against 199 black pixels", Cross, Blank, 5000.0f - 199, 2},
      {"all black against all not black", Blank, AllBlack, -5000.0f, 0},
      // 50 x 50 black: columns and rows 50-99 are stored as not black.
      {"50 x 50 reference", BlackSquare50, BlackSquare50, 5000.0f, 2},
      {"50 x 50 reference, all-black input", BlackSquare50, AllBlack, 5000.0f - 7500, 0},
      // Only the top-left 100 x 100 of a larger reference counts.
      {"200 x 200 reference", BlackQuarterOf200, AllBlack, 5000.0f, 2},
      {"200 x 200 all black input", Blank, Black200, -5000.0f, 0},
  };
  // Each through a surface read pixel by pixel and through an image in memory, which reads
  // its rows at once as a loaded bitmap does.
  for (const bool asImage : {false, true}) {
    for (const EdgeCase& c : cases) {
      const std::string name = c.name + (asImage ? " (image)" : " (surface)");
      ResetNetwork();
      if (asImage) {
        StorePrototype(2, TImageCanvas(c.reference().AsImage()));
        ScorePrototypes(TImageCanvas(c.input().AsImage()));
      } else {
        StorePrototype(2, c.reference());
        ScorePrototypes(c.input());
      }
      RunCompetition();
      EXPECT_EQ(Prototypes[2].Output, c.score) << name;
      for (int k : {0, 1, 3, 4, 5}) EXPECT_EQ(BitsOf(Prototypes[k].Output), 0u) << name;
      EXPECT_EQ(SelectWinner(), c.winner) << name;
    }
  }
}

TEST_F(NetworkTest, UntrainedRecognitionIsAllZeroAndWinnerZero) {
  std::mt19937 random(7);
  for (double share : {0.0, 0.3, 1.0}) {
    ScorePrototypes(RandomPattern(random, share));
    RunCompetition();
    for (int k = 0; k < kPrototypeCount; ++k) {
      EXPECT_EQ(BitsOf(Prototypes[k].Output), 0u);
      EXPECT_EQ(BitsOf(Competitors[k].Value), 0u);
    }
    EXPECT_EQ(SelectWinner(), 0);
  }
}

}  // namespace
}  // namespace nelt::testing
