// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/canvas.h"
#include "core/coupled_step.h"

namespace nelt {

inline constexpr int kPrototypeCount = 6;
inline constexpr float kWeightBlack = 0.5f;
inline constexpr float kWeightNotBlack = -0.5f;
inline constexpr float kSaturation = 5000.0f;
inline constexpr int kCompetitionIterations = 50;
// The couplings and the step that applies them are in core/coupled_step.h.
inline constexpr float kWinnerSearchStart = -10000.0f;

// One stored pattern. The weight of pixel (X, Y) is Weights[X * kPatternSide + Y]; only
// StorePrototype writes them.
struct TPrototype {
  float Weights[kPatternPixels];
  float Output;  // the similarity score of the latest recognition
};
static_assert(sizeof(TPrototype) == 40004, "a prototype is 10,001 contiguous singles");

// One unit of the competitive layer.
struct TCompetitor {
  float Value;
  float Next;
};

// Six values of one layer, one for each prototype.
using TLayerValues = std::array<float, kPrototypeCount>;

// The prototypes as recognition reads them: each one's black pixels as bits, where it has been
// trained. A trained prototype's weights are +0.5 exactly on its black pixels and -0.5
// elsewhere, an untrained one's all 0, so these bits say all the weights do.
struct TTrainedPatterns {
  std::array<TPatternBits, kPrototypeCount> Black{};
  std::array<bool, kPrototypeCount> Trained{};
};

// The competitive layer's six values after 0, 1, ..., kCompetitionIterations iterations: the
// first row the scores it starts from, the last its outputs.
using TCompetitionHistory = std::array<TLayerValues, kCompetitionIterations + 1>;

// What recognizing a pattern gives.
struct TRecognition {
  TLayerValues Scores;             // the similarity layer: 5000 - differing pixels, 0 where untrained
  TCompetitionHistory Iterations;  // the competitive layer's values, iteration by iteration
  TLayerValues Outputs;            // the competitive layer's values after its iterations
  int Winner;                      // the index of the largest output
};

// The recognition of one pattern, all of it: reads nothing but its arguments and writes
// nothing. What the command line runs for each file, and what the window's steps below are.
TRecognition Recognize(const TTrainedPatterns& trained, const TPatternBits& input);
// Its steps. Score k: 5000 - (pixels where input and prototype k differ), capped at 5000.
TLayerValues SimilarityScores(const TTrainedPatterns& trained, const TPatternBits& input);
// The lateral inhibition from the scores, every product and sum through CoupledSum: the values
// after each iteration, and the last of them.
TCompetitionHistory CompetitionHistory(const TLayerValues& scores);
TLayerValues CompetitionOutputs(const TLayerValues& scores);
// The index of the largest output; ties go to the lower index.
int WinnerOf(const TLayerValues& outputs);
// The black pixels of a surface's pattern block.
TPatternBits BlackBitsOf(const TCanvas& canvas);

// The network memory the windows work on: process-wide, zero at start, kept until exit.
extern TPrototype Prototypes[kPrototypeCount];
extern TCompetitor Competitors[kPrototypeCount];
// The same prototypes as Recognize reads them, which StorePrototype writes with the weights.
extern TTrainedPatterns TrainedPatterns;

// Weights[index] := +0.5 where the canvas pixel is black, -0.5 elsewhere (index 0..5).
void StorePrototype(int index, const TCanvas& canvas);
// The same for a pattern block's black pixels given as bits.
void StorePrototype(int index, const TPatternBits& black);
// Every prototype's Output := its similarity score for the canvas's pattern.
void ScorePrototypes(const TCanvas& canvas);
// The same for a pattern block's black pixels given as bits.
void ScorePrototypes(const TPatternBits& input);
// Loads the competitive layer from the six Outputs and runs the lateral inhibition, leaving the
// outputs in Competitors; gives the values after each iteration. A test may name another step.
TCompetitionHistory RunCompetition();
using TCoupledStep = float (*)(float next, float value, bool self);
TCompetitionHistory RunCompetition(TCoupledStep step);
// The winner among the competitive layer's values.
int SelectWinner();

// Back to the state at program start: every weight, output and cell 0. For tests; the
// program itself never forgets what it learned.
void ResetNetwork();

}  // namespace nelt
