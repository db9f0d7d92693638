// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/network.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

// Counting differing pixels is built in two versions on x86-64 (core/cpu_versions.h), from one
// source: the baseline x86-64 has no popcount instruction, and counting bits without it costs
// more than all the rest of a recognition.
#include "core/cpu_versions.h"

namespace nelt {

TPrototype Prototypes[kPrototypeCount];
TCompetitor Competitors[kPrototypeCount];
TTrainedPatterns TrainedPatterns;

namespace {

// The similarity layer works on the black pixels as bits, counting differing pixels 64 at a
// time.
TPatternBits BlackBitsOf(const TPatternBlock& block) {
  TPatternBits bits;
  for (int w = 0; w < kPatternWords; ++w) {
    const int first = w * kPatternBitsPerWord;
    const int count = std::min(kPatternBitsPerWord, kPatternPixels - first);
    std::uint64_t word = 0;
#if defined(__SSE2__)
    // Four compares of four pixels each, their masks packed to bytes: 16 bits at a time.
    // 64 and the last word's 16 pixels are multiples of it.
    constexpr int kPixelsPerStep = 16;
    static_assert(kPatternPixels % kPixelsPerStep == 0);
    const __m128i black = _mm_set1_epi32(static_cast<int>(clBlack));
    const auto isBlack = [&](int at) {
      const __m128i colors = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&block[at]));
      return _mm_cmpeq_epi32(colors, black);
    };
    for (int j = 0; j < count; j += kPixelsPerStep) {
      const int at = first + j;
      const __m128i low = _mm_packs_epi32(isBlack(at), isBlack(at + 4));
      const __m128i high = _mm_packs_epi32(isBlack(at + 8), isBlack(at + 12));
      const int mask = _mm_movemask_epi8(_mm_packs_epi16(low, high));
      word |= static_cast<std::uint64_t>(static_cast<unsigned>(mask)) << j;
    }
#else
    for (int j = 0; j < count; ++j)
      word |= static_cast<std::uint64_t>(IsBlack(block[first + j])) << j;
#endif
    bits[w] = word;
  }
  return bits;
}

using TDifferingPixels = std::array<int, kPrototypeCount>;

// Against every prototype in one pass over the input's words.
TDifferingPixels CountDifferingPixels(const TTrainedPatterns& trained, const TPatternBits& input) {
  TDifferingPixels counts{};
  for (int w = 0; w < kPatternWords; ++w)
    for (int k = 0; k < kPrototypeCount; ++k)
      counts[k] += std::popcount(input[w] ^ trained.Black[k][w]);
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

// The cells are worked on in local copies, which the compiler keeps in registers; each
// iteration's values are written out to `history`, and the last accumulators to `next`.
template <class Step>
void CompeteWith(Step step, const TLayerValues& scores, TCompetitionHistory& history,
                 float (&next)[kPrototypeCount]) {
  float value[kPrototypeCount];
  for (int k = 0; k < kPrototypeCount; ++k) value[k] = scores[k];
  history[0] = scores;
  for (int iteration = 1; iteration <= kCompetitionIterations; ++iteration) {
    for (float& n : next) n = 0.0f;
    // Next[l] += coupling(k, l) * Value[k], in exactly this order.
    for (int k = 0; k < kPrototypeCount; ++k)
      for (int l = 0; l < kPrototypeCount; ++l) next[l] = step(next[l], value[k], l == k);
    for (int l = 0; l < kPrototypeCount; ++l) value[l] = history[iteration][l] = next[l];
  }
}

// As a type of its own, so that the competition's loops inline it.
constexpr auto kCoupledSum = [](float next, float value, bool self) {
  return CoupledSum(next, value, self);
};

// The competitive layer loaded from the six Outputs, run with `step`, left in Competitors.
template <class Step>
TCompetitionHistory RunCompetitionWith(Step step) {
  TLayerValues scores;
  for (int k = 0; k < kPrototypeCount; ++k) scores[k] = Prototypes[k].Output;
  TCompetitionHistory history;
  float next[kPrototypeCount];
  CompeteWith(step, scores, history, next);
  for (int k = 0; k < kPrototypeCount; ++k)
    Competitors[k] = TCompetitor{history.back()[k], next[k]};
  return history;
}

}  // namespace

// The running sum "+= w where the input pixel is black, -= w elsewhere" adds +0.5 for every
// pixel where input and prototype agree and -0.5 for every one where they differ: 5000 - D,
// a multiple of 0.5 at every step and so exact in single precision. An untrained prototype
// adds and subtracts zeros only.
TLayerValues SimilarityScores(const TTrainedPatterns& trained, const TPatternBits& input) {
  const TDifferingPixels differing = DifferingPixels(trained, input);
  TLayerValues scores;
  for (int k = 0; k < kPrototypeCount; ++k) {
    float score = 0.0f;
    if (trained.Trained[k])
      score = static_cast<float>(kPatternPixels - 2 * differing[k]) * kWeightBlack;
    if (score >= kSaturation) score = kSaturation;
    scores[k] = score;
  }
  return scores;
}

TCompetitionHistory CompetitionHistory(const TLayerValues& scores) {
  TCompetitionHistory history;
  float next[kPrototypeCount];
  CompeteWith(kCoupledSum, scores, history, next);
  return history;
}

TLayerValues CompetitionOutputs(const TLayerValues& scores) {
  return CompetitionHistory(scores).back();
}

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

TRecognition Recognize(const TTrainedPatterns& trained, const TPatternBits& input) {
  TRecognition recognition;
  recognition.Scores = SimilarityScores(trained, input);
  recognition.Iterations = CompetitionHistory(recognition.Scores);
  recognition.Outputs = recognition.Iterations.back();
  recognition.Winner = WinnerOf(recognition.Outputs);
  return recognition;
}

TPatternBits BlackBitsOf(const TCanvas& canvas) {
  TPatternBlock block;
  canvas.ReadPatternBlock(block);
  return BlackBitsOf(block);
}

void StorePrototype(int index, const TCanvas& canvas) {
  StorePrototype(index, BlackBitsOf(canvas));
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
  TrainedPatterns.Black[index] = black;
  TrainedPatterns.Trained[index] = true;
}

void ScorePrototypes(const TCanvas& canvas) { ScorePrototypes(BlackBitsOf(canvas)); }

void ScorePrototypes(const TPatternBits& input) {
  const TLayerValues scores = SimilarityScores(TrainedPatterns, input);
  for (int k = 0; k < kPrototypeCount; ++k) Prototypes[k].Output = scores[k];
}

TCompetitionHistory RunCompetition() { return RunCompetitionWith(kCoupledSum); }

TCompetitionHistory RunCompetition(TCoupledStep step) { return RunCompetitionWith(step); }

int SelectWinner() {
  TLayerValues values;
  for (int k = 0; k < kPrototypeCount; ++k) values[k] = Competitors[k].Value;
  return WinnerOf(values);
}

void ResetNetwork() {
  for (TPrototype& prototype : Prototypes) prototype = TPrototype{};
  for (TCompetitor& unit : Competitors) unit = TCompetitor{};
  TrainedPatterns = TTrainedPatterns{};
}

}  // namespace nelt
