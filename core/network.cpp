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

// Counting bits is built twice on x86-64 with GCC or Clang on ELF systems, the machine picking
// at load time: the baseline x86-64 has no popcount instruction, and counting bits without it
// costs more than all the rest of a recognition. Elsewhere the compiler's own choice stands.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define NELT_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define NELT_POPCOUNT_CLONES
#endif

namespace nelt {

TPrototype Prototypes[kPrototypeCount];
TCompetitor Competitors[kPrototypeCount];

namespace {

// The similarity layer works on the black pixels as bits, counting differing pixels 64 at a
// time.
// Kept by StorePrototype beside the weights it writes (and cleared with them by ResetNetwork),
// nothing else writing either: a trained prototype's weights are +0.5 exactly on its black bits
// and -0.5 elsewhere; an untrained one's are all 0.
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

// Against every prototype in one pass over the input's words.
NELT_POPCOUNT_CLONES std::array<int, kPrototypeCount> DifferingPixels(const TPatternBits& input) {
  std::array<int, kPrototypeCount> counts{};
  for (int w = 0; w < kPatternWords; ++w)
    for (int k = 0; k < kPrototypeCount; ++k)
      counts[k] += std::popcount(input[w] ^ PackedPrototypes[k].black[w]);
  return counts;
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
  const std::array<int, kPrototypeCount> differing = DifferingPixels(input);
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

// The cells are worked on in local copies, which the compiler keeps in registers, and stored
// back at the end.
template <class Step>
void RunCompetitionWith(Step step) {
  float value[kPrototypeCount], next[kPrototypeCount];
  for (int k = 0; k < kPrototypeCount; ++k) value[k] = Prototypes[k].Output;
  for (int iteration = 0; iteration < kCompetitionIterations; ++iteration) {
    for (float& n : next) n = 0.0f;
    // Next[l] += coupling(k, l) * Value[k], in exactly this order.
    for (int k = 0; k < kPrototypeCount; ++k)
      for (int l = 0; l < kPrototypeCount; ++l) next[l] = step(next[l], value[k], l == k);
    for (int l = 0; l < kPrototypeCount; ++l) value[l] = next[l];
  }
  for (int k = 0; k < kPrototypeCount; ++k) Competitors[k] = TCompetitor{value[k], next[k]};
}

}  // namespace

void RunCompetition() {
  RunCompetitionWith(
      [](float next, float value, bool self) { return CoupledSum(next, value, self); });
}

void RunCompetition(TCoupledStep step) { RunCompetitionWith(step); }

int SelectWinner() {
  float best = kWinnerSearchStart;
  int winner = 0;
  for (int k = 0; k < kPrototypeCount; ++k) {
    if (Competitors[k].Value > best) {
      best = Competitors[k].Value;
      winner = k;
    }
  }
  return winner;
}

}  // namespace nelt
