// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/network.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/coupled_step.h"
#include "core/network_testing.h"

namespace nelt {

TPrototype Prototypes[kPrototypeCount];
TCompetitor Competitors[kPrototypeCount];

namespace {

// The prototypes' weights packed as scoring reads them: a trained prototype's weights are
// +0.5 exactly on its black pixels and -0.5 elsewhere, an untrained one's all 0, so its
// black pixels and whether it is trained say all they do. Written only where the weights are,
// so that a click's scoring is a count of differing bits (doc/performance.md).
TTrainedPatterns PackedPrototypes;

// The three steps of a recognition, each from its operands alone. The window's calls apply
// them to the network memory, Recognize to its arguments.

using TDifferingPixels = std::array<int, kPrototypeCount>;

// Against every prototype in one pass over the input's words, 64 pixels at a time.
TDifferingPixels CountDifferingPixels(const TTrainedPatterns& trained, const TPatternBits& input) {
  TDifferingPixels counts{};
  for (int w = 0; w < kPatternWords; ++w)
    for (int k = 0; k < kPrototypeCount; ++k)
      counts[k] += std::popcount(input[w] ^ trained.Black(k)[w]);
  return counts;
}

// Baseline x86-64 has no popcount instruction, and counting bits without it makes the whole
// batch of 2,000 files 9 to 17 % slower (doc/performance.md): there the count is built once
// more with the instruction and picked where the CPU has it, at the first use.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("popcnt"), flatten)) TDifferingPixels CountDifferingPixelsPopcnt(
    const TTrainedPatterns& trained, const TPatternBits& input) {
  return CountDifferingPixels(trained, input);
}

TDifferingPixels DifferingPixels(const TTrainedPatterns& trained, const TPatternBits& input) {
  using TCount = TDifferingPixels (*)(const TTrainedPatterns&, const TPatternBits&);
  static const TCount picked = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") ? CountDifferingPixelsPopcnt : CountDifferingPixels;
  }();
  return picked(trained, input);
}
#else
TDifferingPixels DifferingPixels(const TTrainedPatterns& trained, const TPatternBits& input) {
  return CountDifferingPixels(trained, input);
}
#endif

// The running sum "+= w where the input pixel is black, -= w elsewhere" adds +0.5 for every
// pixel where input and prototype agree and -0.5 for every one where they differ: 5000 - D,
// a multiple of 0.5 at every step and so exact in single precision. An untrained prototype
// adds and subtracts zeros only.
TLayerValues SimilarityScores(const TTrainedPatterns& trained, const TPatternBits& input) {
  const TDifferingPixels differing = DifferingPixels(trained, input);
  TLayerValues scores;
  for (int k = 0; k < kPrototypeCount; ++k) {
    float score = 0.0f;
    if (trained.Trained(k))
      score = static_cast<float>(kPatternPixels - 2 * differing[k]) * kWeightBlack;
    if (score >= kSaturation) score = kSaturation;
    scores[k] = score;
  }
  return scores;
}

// Every iteration's Next[l] += coupling(k, l) * Value[k], in exactly this order, then
// Value := Next. The cells are local copies, which the compiler keeps in registers.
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

// As a type of its own, so that the competition's loops inline it.
constexpr auto kCoupledSum = [](float next, float value, bool self) {
  return CoupledSum(next, value, self);
};

int WinnerOf(const TLayerValues& outputs) {
  float best = kWinnerSearchStart;
  int winner = 0;
  for (int k = 0; k < kPrototypeCount; ++k) {
    if (outputs[k] > best) {
      best = outputs[k];
      winner = k;
    }
  }
  return winner;
}

// The competition over the six Outputs, left in Competitors. After the last iteration each
// cell's Next is the Value just taken from it.
template <class Step>
TCompetitionHistory RunCompetitionWith(Step step) {
  TLayerValues scores;
  for (int k = 0; k < kPrototypeCount; ++k) scores[k] = Prototypes[k].Output;
  const TCompetitionHistory history = CompetitionHistory(step, scores);
  for (int k = 0; k < kPrototypeCount; ++k)
    Competitors[k] = TCompetitor{history.back()[k], history.back()[k]};
  return history;
}

}  // namespace

void TTrainedPatterns::Store(int index, const TPatternBits& black) {
  black_[index] = black;
  trained_[index] = true;
}

void StorePrototype(int index, const TPatternBits& black) {
  float* weights = Prototypes[index].Weights;
  for (int X = 0; X < kPatternSide; ++X)
    for (int Y = 0; Y < kPatternSide; ++Y) {
      const int pixel = Y * kPatternSide + X;
      const bool isBlack =
          (black[pixel / kPatternBitsPerWord] >> (pixel % kPatternBitsPerWord)) & 1;
      weights[X * kPatternSide + Y] = isBlack ? kWeightBlack : kWeightNotBlack;
    }
  PackedPrototypes.Store(index, black);
}

void ScorePrototypes(const TCanvas& canvas) {
  const TLayerValues scores = SimilarityScores(PackedPrototypes, BlackBitsOf(canvas));
  for (int k = 0; k < kPrototypeCount; ++k) Prototypes[k].Output = scores[k];
}

TCompetitionHistory RunCompetition() { return RunCompetitionWith(kCoupledSum); }

int SelectWinner() {
  TLayerValues values;
  for (int k = 0; k < kPrototypeCount; ++k) values[k] = Competitors[k].Value;
  return WinnerOf(values);
}

TRecognition Recognize(const TTrainedPatterns& trained, const TPatternBits& input) {
  TRecognition recognition;
  recognition.Iterations = CompetitionHistory(kCoupledSum, SimilarityScores(trained, input));
  recognition.Winner = WinnerOf(recognition.Outputs());
  return recognition;
}

TCompetitionHistory RunCompetition(TCoupledStep step) { return RunCompetitionWith(step); }

void ResetNetwork() {
  for (TPrototype& prototype : Prototypes) prototype = TPrototype{};
  for (TCompetitor& unit : Competitors) unit = TCompetitor{};
  PackedPrototypes = TTrainedPatterns{};
}

}  // namespace nelt
