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

namespace {

// The similarity layer works on the black pixels as bits, counting differing pixels 64 at a
// time.
// Kept by StorePrototype beside the weights it writes (and cleared with them by ResetNetwork),
// nothing else writing the weights: a trained prototype's weights are +0.5 exactly on its black
// bits and -0.5 elsewhere; an untrained one's are all 0. StorePackedPrototype writes it alone,
// for a caller that never reads the weights.
struct TPackedPrototype {
  bool trained = false;
  TPatternBits black{};
};
TPackedPrototype PackedPrototypes[kPrototypeCount];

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
TDifferingPixels CountDifferingPixels(const TPatternBits& input) {
  TDifferingPixels counts{};
  for (int w = 0; w < kPatternWords; ++w)
    for (int k = 0; k < kPrototypeCount; ++k)
      counts[k] += std::popcount(input[w] ^ PackedPrototypes[k].black[w]);
  return counts;
}

#if defined(NELT_X86_64_VERSIONS)
// The same with the popcount instruction, the loop inlined to be built with it.
__attribute__((target("popcnt"), flatten)) TDifferingPixels CountDifferingPixelsPopcnt(
    const TPatternBits& input) {
  return CountDifferingPixels(input);
}
#endif

TDifferingPixels DifferingPixels(const TPatternBits& input) {
  using TCount = TDifferingPixels (*)(const TPatternBits&);
#if defined(NELT_X86_64_VERSIONS)
  constexpr TCount kPopcnt = CountDifferingPixelsPopcnt;
#else
  constexpr TCount kPopcnt = nullptr;
#endif
  static const TCount picked =
      VersionForThisCpu<TCount>(CountDifferingPixels, kPopcnt, TCpuFeature::Popcnt);
  return picked(input);
}

}  // namespace

void StorePrototype(int index, const TCanvas& canvas) {
  TPatternBlock block;
  canvas.ReadPatternBlock(block);
  StorePrototype(index, BlackBitsOf(block));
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
  StorePackedPrototype(index, black);
}

void StorePackedPrototype(int index, const TPatternBits& black) {
  PackedPrototypes[index] = {true, black};
}

// The running sum "+= w where the input pixel is black, -= w elsewhere" adds +0.5 for every
// pixel where input and prototype agree and -0.5 for every one where they differ: 5000 - D,
// a multiple of 0.5 at every step and so exact in single precision. An untrained prototype
// adds and subtracts zeros only.
void ScorePrototypes(const TCanvas& canvas) {
  TPatternBlock block;
  canvas.ReadPatternBlock(block);
  ScorePrototypes(BlackBitsOf(block));
}

void ScorePrototypes(const TPatternBits& input) {
  const TDifferingPixels differing = DifferingPixels(input);
  for (int k = 0; k < kPrototypeCount; ++k) {
    float score = 0.0f;
    if (PackedPrototypes[k].trained) {
      score = static_cast<float>(kPatternPixels - 2 * differing[k]) * kWeightBlack;
    }
    if (score >= kSaturation) score = kSaturation;
    Prototypes[k].Output = score;
  }
}

void ResetNetwork() {
  for (TPrototype& prototype : Prototypes) prototype = TPrototype{};
  for (TCompetitor& unit : Competitors) unit = TCompetitor{};
  for (TPackedPrototype& packed : PackedPrototypes) packed = TPackedPrototype{};
}

namespace {

// The cells are worked on in local copies, which the compiler keeps in registers.
template <class Step>
void CompeteWith(Step step, const TLayerValues& scores, float (&value)[kPrototypeCount],
                 float (&next)[kPrototypeCount]) {
  for (int k = 0; k < kPrototypeCount; ++k) value[k] = scores[k];
  for (int iteration = 0; iteration < kCompetitionIterations; ++iteration) {
    for (float& n : next) n = 0.0f;
    // Next[l] += coupling(k, l) * Value[k], in exactly this order.
    for (int k = 0; k < kPrototypeCount; ++k)
      for (int l = 0; l < kPrototypeCount; ++l) next[l] = step(next[l], value[k], l == k);
    for (int l = 0; l < kPrototypeCount; ++l) value[l] = next[l];
  }
}

template <class Step>
void RunCompetitionWith(Step step) {
  TLayerValues scores;
  for (int k = 0; k < kPrototypeCount; ++k) scores[k] = Prototypes[k].Output;
  float value[kPrototypeCount], next[kPrototypeCount];
  CompeteWith(step, scores, value, next);
  for (int k = 0; k < kPrototypeCount; ++k) Competitors[k] = TCompetitor{value[k], next[k]};
}

// As a type of its own, so that the competition's loops inline it.
constexpr auto kCoupledSum = [](float next, float value, bool self) {
  return CoupledSum(next, value, self);
};

#if defined(__GNUC__) || defined(__clang__)
#define NELT_VECTOR_COMPETITIONS 1
// Competitions side by side in the compiler's vectors (SSE2, NEON), kGroups * kLanes of
// them: a vector holds one cell of kLanes images. Every lane does what CoupledSum does, in the
// same order: the value (a single, held exactly as a double) times the coupling, added to the
// cell, the sum rounded to a single and held as a double again; vector operations round each
// lane as the scalar ones do. Cell l takes the lateral products of cells 0 to l - 1 first, the
// same sums for every l: they are formed once, and each cell goes on from them with its own
// value and then the products of the cells after it. Most of the time goes to the roundings,
// and that leaves 26 of an iteration's 36.
template <std::size_t kLanes>
struct TLaneVectors {
  typedef double TCells __attribute__((vector_size(kLanes * sizeof(double))));
  typedef float TSingles __attribute__((vector_size(kLanes * sizeof(float))));
};

// Each lane's double rounded to a single and back, in place (a vector passed by value would
// need the instruction set's calling convention). GCC's own conversions of vectors go through
// their halves; where the instruction set converts a whole vector each way, that is used.
template <std::size_t kLanes>
void RoundToSingles(typename TLaneVectors<kLanes>::TCells& sum) {
  using TSingles = typename TLaneVectors<kLanes>::TSingles;
  sum = __builtin_convertvector(__builtin_convertvector(sum, TSingles),
                                typename TLaneVectors<kLanes>::TCells);
}
#if defined(__SSE2__)
template <>
void RoundToSingles<2>(TLaneVectors<2>::TCells& sum) {
  sum = _mm_cvtps_pd(_mm_cvtpd_ps(sum));
}
#endif

template <std::size_t kLanes, std::size_t kGroups>
void CompeteInLanes(const TLayerValues* scores, TLayerValues* outputs) {
  using TCells = typename TLaneVectors<kLanes>::TCells;
  using TSingles = typename TLaneVectors<kLanes>::TSingles;
  TCells cells[kGroups][kPrototypeCount];
  for (std::size_t g = 0; g < kGroups; ++g)
    for (int l = 0; l < kPrototypeCount; ++l)
      for (std::size_t i = 0; i < kLanes; ++i) cells[g][l][i] = scores[g * kLanes + i][l];
  for (int iteration = 0; iteration < kCompetitionIterations; ++iteration)
    for (std::size_t g = 0; g < kGroups; ++g) {
      TCells lateral[kPrototypeCount];
      for (int k = 0; k < kPrototypeCount; ++k) lateral[k] = cells[g][k] * kLateralCoupling;
      TCells next[kPrototypeCount];
      TCells before = TCells{};  // the sum over the cells before l, rounded step by step
      for (int l = 0; l < kPrototypeCount; ++l) {
        TCells& sum = next[l];
        sum = before + cells[g][l] * kSelfCoupling;
        RoundToSingles<kLanes>(sum);
        for (int k = l + 1; k < kPrototypeCount; ++k) {
          sum += lateral[k];
          RoundToSingles<kLanes>(sum);
        }
        before += lateral[l];
        RoundToSingles<kLanes>(before);
      }
      for (int l = 0; l < kPrototypeCount; ++l) cells[g][l] = next[l];
    }
  for (std::size_t g = 0; g < kGroups; ++g)
    for (int l = 0; l < kPrototypeCount; ++l) {
      const TSingles singles = __builtin_convertvector(cells[g][l], TSingles);
      for (std::size_t i = 0; i < kLanes; ++i) outputs[g * kLanes + i][l] = singles[i];
    }
}

// Two images to a vector of two doubles, which every x86-64 and AArch64 processor has; two of
// them side by side, so that one's roundings wait while the other's go on.
constexpr std::size_t kPairLanes = 2, kPairGroups = 2;
#endif

}  // namespace

void RunCompetition() { RunCompetitionWith(kCoupledSum); }

void RunCompetition(TCoupledStep step) { RunCompetitionWith(step); }

int SelectWinner() {
  TLayerValues outputs;
  for (int k = 0; k < kPrototypeCount; ++k) outputs[k] = Competitors[k].Value;
  return WinnerOf(outputs);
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

void RunCompetitions(std::span<const TLayerValues> scores, std::span<TLayerValues> outputs) {
  std::size_t i = 0;
  const auto inBatchesOf = [&](std::size_t batch,
                               void (*compete)(const TLayerValues*, TLayerValues*)) {
    for (; i + batch <= scores.size(); i += batch) compete(&scores[i], &outputs[i]);
  };
#if defined(NELT_VECTOR_COMPETITIONS)
  inBatchesOf(kPairLanes * kPairGroups, CompeteInLanes<kPairLanes, kPairGroups>);
  inBatchesOf(kPairLanes, CompeteInLanes<kPairLanes, 1>);
#endif
  for (; i < scores.size(); ++i) {
    float value[kPrototypeCount], next[kPrototypeCount];
    CompeteWith(kCoupledSum, scores[i], value, next);
    std::copy(std::begin(value), std::end(value), outputs[i].begin());
  }
}

}  // namespace nelt
