// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/network.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/coupled_step.h"
#include "core/network_testing.h"

// Counting differing pixels is built in two versions on x86-64 (core/cpu_versions.h), from one
// source: the baseline x86-64 has no popcount instruction, and counting bits without it costs
// more than all the rest of a recognition.
#include "core/cpu_versions.h"

namespace nelt {

TPrototype Prototypes[kPrototypeCount];
TCompetitor Competitors[kPrototypeCount];

namespace {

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

#if defined(NELT_X86_64_VERSIONS)
// The same with the popcount instruction, the loop inlined to be built with it.
__attribute__((target("popcnt"), flatten)) TDifferingPixels CountDifferingPixelsPopcnt(
    const TTrainedPatterns& trained, const TPatternBits& input) {
  return CountDifferingPixels(trained, input);
}
#endif

TDifferingPixels DifferingPixels(const TTrainedPatterns& trained, const TPatternBits& input) {
  using TCount = TDifferingPixels (*)(const TTrainedPatterns&, const TPatternBits&);
#if defined(NELT_X86_64_VERSIONS)
  constexpr TCount kPopcnt = CountDifferingPixelsPopcnt;
#else
  constexpr TCount kPopcnt = nullptr;
#endif
  static const TCount picked =
      VersionForThisCpu<TCount>(CountDifferingPixels, kPopcnt, TCpuFeature::Popcnt);
  return picked(trained, input);
}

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

// The weights as scoring reads them: a trained prototype's weights are +0.5 exactly on its
// black pixels and -0.5 elsewhere, an untrained one's all 0, so its black pixels and whether
// it was trained say all they do.
TTrainedPatterns PackedWeights() {
  TTrainedPatterns packed;
  for (int k = 0; k < kPrototypeCount; ++k) {
    const float* weights = Prototypes[k].Weights;
    if (weights[0] == 0.0f) continue;
    TPatternBits black{};
    for (int X = 0; X < kPatternSide; ++X)
      for (int Y = 0; Y < kPatternSide; ++Y) {
        const int pixel = Y * kPatternSide + X;
        if (weights[X * kPatternSide + Y] == kWeightBlack)
          black[pixel / kPatternBitsPerWord] |= std::uint64_t{1} << (pixel % kPatternBitsPerWord);
      }
    packed.Store(k, black);
  }
  return packed;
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
}

void ScorePrototypes(const TCanvas& canvas) {
  const TLayerValues scores = SimilarityScores(PackedWeights(), BlackBitsOf(canvas));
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
}

}  // namespace nelt
