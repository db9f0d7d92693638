// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "core/canvas.h"
#include "core/extended_step.h"

namespace nelt {

inline constexpr int kPrototypeCount = 6;
inline constexpr float kWeightBlack = 0.5f;
inline constexpr float kWeightNotBlack = -0.5f;
inline constexpr float kSaturation = 5000.0f;
inline constexpr int kCompetitionIterations = 50;
// The lateral coupling -1/12 and the self coupling 1 are held in 80-bit extended precision:
// the step that uses them is in core/extended_step.h.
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
// Output of every prototype := 5000 - (pixels where input and prototype differ), capped at 5000.
void ScorePrototypes(const TCanvas& canvas);
// Loads the competitive layer from the six Outputs and runs the lateral inhibition. Every
// product and sum goes through CoupledSums, a row at a time, unless a test names a step.
void RunCompetition();
using TCoupledStep = float (*)(float next, float value, bool self);
void RunCompetition(TCoupledStep step);
// The same with any callable row of steps: row(next, value, k) sets
// next[l] = step(next[l], value, l == k) for every unit l. The cells are worked on in local
// copies, which the compiler keeps in registers, and stored back at the end.
template <class Row>
void RunCompetitionWith(Row row) {
  float value[kPrototypeCount], next[kPrototypeCount];
  for (int k = 0; k < kPrototypeCount; ++k) value[k] = Prototypes[k].Output;
  for (int iteration = 0; iteration < kCompetitionIterations; ++iteration) {
    for (float& n : next) n = 0.0f;
    // Next[l] += coupling(k, l) * Value[k], in exactly this order.
    for (std::size_t k = 0; k < kPrototypeCount; ++k) row(next, value[k], k);
    for (int l = 0; l < kPrototypeCount; ++l) value[l] = next[l];
  }
  for (int k = 0; k < kPrototypeCount; ++k) Competitors[k] = TCompetitor{value[k], next[k]};
}
// The index of the largest final output; ties go to the lower index.
int SelectWinner();

// Back to the state at program start: every weight, output and cell 0. For tests; the
// program itself never forgets what it learned.
void ResetNetwork();

}  // namespace nelt
