// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/canvas.h"

namespace nelt {

inline constexpr int kPrototypeCount = 6;
inline constexpr float kWeightBlack = 0.5f;
inline constexpr float kWeightNotBlack = -0.5f;
inline constexpr float kSaturation = 5000.0f;
inline constexpr int kCompetitionIterations = 50;
// The couplings and the step that applies them are in core/coupled_step.h.
inline constexpr float kWinnerSearchStart = -10000.0f;

// One stored pattern. The weight of pixel (X, Y) is Weights[X * kPatternSide + Y]: +0.5 where
// the pattern is black, -0.5 elsewhere, 0 before training. Only StorePrototype writes them.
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

// The network memory the windows work on: process-wide, zero at start, kept until exit.
extern TPrototype Prototypes[kPrototypeCount];
extern TCompetitor Competitors[kPrototypeCount];

// Six values of one layer, one for each prototype.
using TLayerValues = std::array<float, kPrototypeCount>;

// The competitive layer's six values after 0, 1, ..., kCompetitionIterations iterations: the
// first row the scores it starts from, the last its outputs.
using TCompetitionHistory = std::array<TLayerValues, kCompetitionIterations + 1>;

// The window's calls. Training stores the references in index order (0..5), each read from its
// file straight to its black pixels: Weights := +0.5 where black, -0.5 elsewhere. Recognition
// calls ScorePrototypes, then RunCompetition, reads Competitors for the chart, then calls
// SelectWinner; it may run before any training.
void StorePrototype(int index, const TPatternBits& black);
// Every prototype's Output := 5000 - (pixels where the canvas's pattern and the prototype
// differ), capped at 5000; 0 for a prototype never stored.
void ScorePrototypes(const TCanvas& canvas);
// Loads Competitors from the six Outputs and runs the lateral inhibition, every product and
// sum through CoupledSum, leaving the outputs in Competitors; gives the values after each
// iteration.
TCompetitionHistory RunCompetition();
// The index of the largest Competitors[k].Value above kWinnerSearchStart; ties go to the
// lower index, and with none above it the winner is 0.
int SelectWinner();

// The six patterns as the command line trains them, without the window's memory: each one's
// black pixels where it has been trained. An untrained one scores 0.
class TTrainedPatterns {
 public:
  void Store(int index, const TPatternBits& black);
  bool Trained(int index) const { return trained_[index]; }
  const TPatternBits& Black(int index) const { return black_[index]; }

 private:
  std::array<TPatternBits, kPrototypeCount> black_{};
  std::array<bool, kPrototypeCount> trained_{};
};

// What recognizing a pattern gives.
struct TRecognition {
  // The competitive layer's values, iteration by iteration: the similarity scores first (as
  // ScorePrototypes leaves them), the outputs last.
  TCompetitionHistory Iterations;
  int Winner;  // as SelectWinner chooses it

  const TLayerValues& Scores() const { return Iterations.front(); }
  const TLayerValues& Outputs() const { return Iterations.back(); }
};

// The recognition of one pattern, all of it, through the same steps as the window's three
// calls above; reads nothing but its arguments and writes nothing. What the command line runs
// for each file.
TRecognition Recognize(const TTrainedPatterns& trained, const TPatternBits& input);

}  // namespace nelt
