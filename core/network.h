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
// the pattern is black, -0.5 elsewhere, 0 before training; no other value is ever written.
struct TPrototype {
  float Weights[kPatternPixels];
  float Output;  // the similarity score of the latest recognition
};
static_assert(sizeof(TPrototype) == 40004, "a prototype is 10,001 contiguous singles");

// A trained network: its weights are all it knows. The window's is Prototypes; the command
// line trains one of its own.
using TPrototypes = std::array<TPrototype, kPrototypeCount>;

// One unit of the competitive layer.
struct TCompetitor {
  float Value;
  float Next;
};

// The network memory the windows work on: process-wide, zero at start, kept until exit.
extern TPrototypes Prototypes;
extern TCompetitor Competitors[kPrototypeCount];

// Six values of one layer, one for each prototype.
using TLayerValues = std::array<float, kPrototypeCount>;

// The competitive layer's six values after 0, 1, ..., kCompetitionIterations iterations: the
// first row the scores it starts from, the last its outputs.
using TCompetitionHistory = std::array<TLayerValues, kCompetitionIterations + 1>;

// The window's calls. Training stores the references in index order (0..5), each read from its
// file to its black pixels: Weights := +0.5 where black, -0.5 elsewhere. Recognition
// calls ScorePrototypes, then RunCompetition, reads Competitors for the chart, then calls
// SelectWinner; it may run before any training.
void StorePrototype(int index, const TPatternBits& black, TPrototypes& prototypes = Prototypes);
// Every prototype's Output := the running sum over the pixels of +w where the canvas is black
// and -w elsewhere, capped at 5000, from the weights as they stand: 5000 - (pixels where the
// canvas's pattern and a stored prototype differ), 0 for a prototype never stored.
void ScorePrototypes(const TCanvas& canvas);
// Loads Competitors from the six Outputs and runs the lateral inhibition, every product and
// sum through CoupledSum, leaving the outputs in Competitors; gives the values after each
// iteration.
TCompetitionHistory RunCompetition();
// The winner among the competitive cells: WinnerOf(Competitors[k].Value).
int SelectWinner();
// The index of the largest of six outputs above kWinnerSearchStart; ties go to the lower
// index, and with none above it the winner is 0.
int WinnerOf(const TLayerValues& outputs);

// A prototype's weights as scoring reads them, in bits laid out as an input's black pixels
// are: where the weight is +0.5, and where it is not 0. For weights of 0, +0.5 and -0.5 in any
// mix they say all the running sum needs.
struct TWeightSigns {
  TPatternBits Positive;
  TPatternBits Nonzero;
  int NonzeroCount;
};
using TScoringForm = std::array<TWeightSigns, kPrototypeCount>;

// Derived from the weights whenever they are to be read: the window at each recognition, the
// command line once for its batch, after training.
TScoringForm ScoringFormOf(const TPrototypes& prototypes);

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
TRecognition Recognize(const TScoringForm& form, const TPatternBits& input);

}  // namespace nelt
