// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>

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

// The network memory: process-wide, zero at start, kept until exit.
extern TPrototype Prototypes[kPrototypeCount];
extern TCompetitor Competitors[kPrototypeCount];

// Weights[index] := +0.5 where the canvas pixel is black, -0.5 elsewhere (index 0..5).
void StorePrototype(int index, const TCanvas& canvas);
// The same for a pattern block's black pixels given as bits.
void StorePrototype(int index, const TPatternBits& black);
// Only what ScorePrototypes reads of the prototype, its black pixels as bits; Weights[index]
// is left as it is. For a caller that recognizes and never reads the weights (the command
// line), which are then not written at all: 40,000 bytes of fresh memory a prototype.
void StorePackedPrototype(int index, const TPatternBits& black);
// Output of every prototype := 5000 - (pixels where input and prototype differ), capped at 5000.
void ScorePrototypes(const TCanvas& canvas);
// The same for a pattern block's black pixels given as bits.
void ScorePrototypes(const TPatternBits& input);
// Loads the competitive layer from the six Outputs and runs the lateral inhibition, every
// product and sum through CoupledSum; a test may name another step.
void RunCompetition();
using TCoupledStep = float (*)(float next, float value, bool self);
void RunCompetition(TCoupledStep step);
// The index of the largest final output; ties go to the lower index.
int SelectWinner();

// Six values of one layer, one for each prototype.
using TLayerValues = std::array<float, kPrototypeCount>;
// The competitive layer run for several images at once, outputs[i] from scores[i] (as many of
// each): every value what RunCompetition leaves in Competitors for those scores, to the bit.
// The network memory is left alone. One competition waits on each rounding in turn; several
// side by side keep the processor busy, which is what recognizing a batch of files wants.
void RunCompetitions(std::span<const TLayerValues> scores, std::span<TLayerValues> outputs);
// SelectWinner's choice among the given final outputs.
int WinnerOf(const TLayerValues& outputs);

// Back to the state at program start: every weight, output and cell 0. For tests; the
// program itself never forgets what it learned.
void ResetNetwork();

}  // namespace nelt
