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

// Counting differing pixels is built in three versions on x86-64 (core/cpu_versions.h): the
// baseline x86-64 has no popcount instruction, and counting bits without it costs more than
// all the rest of a recognition; AVX2 counts four words at a time.
#include "core/cpu_versions.h"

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

#if defined(NELT_AVX2_VERSIONS)
__attribute__((target("avx2"))) __m256i FourWords(const std::uint64_t* words) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words));
}

// With AVX2, four words at a time: each byte's bits counted by nibbles, through a table of
// sixteen counts that a byte shuffle looks up (Mula's method), and the byte counts summed into
// four 64-bit lanes. The words past the last four, the count alone.
__attribute__((target("avx2,popcnt"))) TDifferingPixels CountDifferingPixelsAvx2(
    const TPatternBits& input) {
  constexpr int kWordsPerStep = 4;
  const __m256i nibbleCounts = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,  //
                                                0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
  const __m256i lowNibbles = _mm256_set1_epi8(0x0F);
  __m256i sums[kPrototypeCount];
  for (__m256i& sum : sums) sum = _mm256_setzero_si256();
  int w = 0;
  for (; w + kWordsPerStep <= kPatternWords; w += kWordsPerStep) {
    const __m256i in = FourWords(&input[w]);
    for (int k = 0; k < kPrototypeCount; ++k) {
      const __m256i differing = _mm256_xor_si256(in, FourWords(&PackedPrototypes[k].black[w]));
      const __m256i low = _mm256_and_si256(differing, lowNibbles);
      const __m256i high = _mm256_and_si256(_mm256_srli_epi16(differing, 4), lowNibbles);
      const __m256i byteCounts = _mm256_add_epi8(_mm256_shuffle_epi8(nibbleCounts, low),
                                                 _mm256_shuffle_epi8(nibbleCounts, high));
      sums[k] = _mm256_add_epi64(sums[k], _mm256_sad_epu8(byteCounts, _mm256_setzero_si256()));
    }
  }
  TDifferingPixels counts;
  for (int k = 0; k < kPrototypeCount; ++k) {
    alignas(32) std::uint64_t lanes[kWordsPerStep];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums[k]);
    std::uint64_t count = lanes[0] + lanes[1] + lanes[2] + lanes[3];
    for (int rest = w; rest < kPatternWords; ++rest)
      count +=
          static_cast<std::uint64_t>(std::popcount(input[rest] ^ PackedPrototypes[k].black[rest]));
    counts[k] = static_cast<int>(count);
  }
  return counts;
}
#endif

// The version for this machine, picked at the first call (not before main, where the order of
// initialization across files is not ours).
TDifferingPixels DifferingPixels(const TPatternBits& input) {
  using TCount = TDifferingPixels (*)(const TPatternBits&);
  static const TCount picked = [] {
#if defined(NELT_AVX2_VERSIONS)
    if (CpuHasAvx2()) return TCount{CountDifferingPixelsAvx2};
#endif
#if defined(NELT_X86_64_VERSIONS)
    if (CpuHasPopcnt()) return TCount{CountDifferingPixelsPopcnt};
#endif
    return TCount{CountDifferingPixels};
  }();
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

#if defined(__SSE2__)
constexpr int kPairs = kPrototypeCount / 2;
static_assert(kPrototypeCount % 2 == 0);

// kCoupling[k][l]: the coupling of cell l to cell k, so that cells 2p and 2p + 1 have theirs
// side by side.
alignas(16) constexpr auto kCoupling = [] {
  std::array<std::array<double, kPrototypeCount>, kPrototypeCount> c{};
  for (int k = 0; k < kPrototypeCount; ++k)
    for (int l = 0; l < kPrototypeCount; ++l) c[k][l] = l == k ? kSelfCoupling : kLateralCoupling;
  return c;
}();

// N competitions side by side with SSE2, each image's six cells as doubles in three registers,
// two cells to a register. Each lane does what CoupledSum does, in the same order: the value
// (a single, held exactly as a double) times the coupling, added to the cell, the sum rounded
// to a single and held as a double again. Packed operations round each lane as the scalar ones
// do, so the bits are CoupledSum's.
template <std::size_t N>
void CompeteSideBySide(const TLayerValues* scores, TLayerValues* outputs) {
  const auto roundedToSingle = [](__m128d sum) { return _mm_cvtps_pd(_mm_cvtpd_ps(sum)); };
  __m128d cells[N][kPairs];
  for (std::size_t i = 0; i < N; ++i)
    for (int p = 0; p < kPairs; ++p)
      cells[i][p] = _mm_setr_pd(scores[i][2 * p], scores[i][2 * p + 1]);
  for (int iteration = 0; iteration < kCompetitionIterations; ++iteration) {
    __m128d value[N][kPairs];
    for (std::size_t i = 0; i < N; ++i)
      for (int p = 0; p < kPairs; ++p) {
        value[i][p] = cells[i][p];
        cells[i][p] = _mm_setzero_pd();
      }
    for (int k = 0; k < kPrototypeCount; ++k) {
      __m128d valueK[N];  // value k in both lanes
      for (std::size_t i = 0; i < N; ++i)
        valueK[i] = k % 2 == 0 ? _mm_unpacklo_pd(value[i][k / 2], value[i][k / 2])
                               : _mm_unpackhi_pd(value[i][k / 2], value[i][k / 2]);
      for (int p = 0; p < kPairs; ++p) {
        const __m128d c = _mm_load_pd(&kCoupling[k][2 * p]);
        for (std::size_t i = 0; i < N; ++i)
          cells[i][p] = roundedToSingle(_mm_add_pd(cells[i][p], _mm_mul_pd(valueK[i], c)));
      }
    }
  }
  for (std::size_t i = 0; i < N; ++i)
    for (int p = 0; p < kPairs; ++p) {
      alignas(16) float pair[4];
      _mm_store_ps(pair, _mm_cvtpd_ps(cells[i][p]));
      outputs[i][2 * p] = pair[0];
      outputs[i][2 * p + 1] = pair[1];
    }
}
#endif

#if defined(NELT_AVX2_VERSIONS)
// Four competitions side by side with AVX2's four-double registers: each holds a pair of cells
// of two images, the first image's in the low half. Broadcasting a value and rounding work on
// each half as the SSE2 version's do on its register, and so lane for lane as CoupledSum.
constexpr std::size_t kFourSideBySide = 4;
__attribute__((target("avx2"))) void CompeteFourSideBySide(const TLayerValues* scores,
                                                           TLayerValues* outputs) {
  constexpr int kImagePairs = kFourSideBySide / 2;
  __m256d cells[kImagePairs][kPairs];
  for (int j = 0; j < kImagePairs; ++j)
    for (int p = 0; p < kPairs; ++p) {
      const TLayerValues &low = scores[2 * j], &high = scores[2 * j + 1];
      cells[j][p] = _mm256_setr_pd(low[2 * p], low[2 * p + 1], high[2 * p], high[2 * p + 1]);
    }
  for (int iteration = 0; iteration < kCompetitionIterations; ++iteration) {
    __m256d value[kImagePairs][kPairs];
    for (int j = 0; j < kImagePairs; ++j)
      for (int p = 0; p < kPairs; ++p) {
        value[j][p] = cells[j][p];
        cells[j][p] = _mm256_setzero_pd();
      }
    for (int k = 0; k < kPrototypeCount; ++k) {
      __m256d valueK[kImagePairs];  // value k of each image in both lanes of its half
      for (int j = 0; j < kImagePairs; ++j)
        valueK[j] = k % 2 == 0 ? _mm256_unpacklo_pd(value[j][k / 2], value[j][k / 2])
                               : _mm256_unpackhi_pd(value[j][k / 2], value[j][k / 2]);
      for (int p = 0; p < kPairs; ++p) {
        const __m256d c =
            _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(&kCoupling[k][2 * p]));
        for (int j = 0; j < kImagePairs; ++j)
          cells[j][p] = _mm256_cvtps_pd(
              _mm256_cvtpd_ps(_mm256_add_pd(cells[j][p], _mm256_mul_pd(valueK[j], c))));
      }
    }
  }
  for (int j = 0; j < kImagePairs; ++j)
    for (int p = 0; p < kPairs; ++p) {
      alignas(16) float lanes[4];
      _mm_store_ps(lanes, _mm256_cvtpd_ps(cells[j][p]));
      outputs[2 * j][2 * p] = lanes[0];
      outputs[2 * j][2 * p + 1] = lanes[1];
      outputs[2 * j + 1][2 * p] = lanes[2];
      outputs[2 * j + 1][2 * p + 1] = lanes[3];
    }
}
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
#if defined(NELT_AVX2_VERSIONS)
  static const bool fourSideBySide = CpuHasAvx2();
  if (fourSideBySide)
    for (; i + kFourSideBySide <= scores.size(); i += kFourSideBySide)
      CompeteFourSideBySide(&scores[i], &outputs[i]);
#endif
#if defined(__SSE2__)
  // Two at a time fill the processor; more only spill registers.
  constexpr std::size_t kSideBySide = 2;
  for (; i + kSideBySide <= scores.size(); i += kSideBySide)
    CompeteSideBySide<kSideBySide>(&scores[i], &outputs[i]);
#endif
  for (; i < scores.size(); ++i) {
    float value[kPrototypeCount], next[kPrototypeCount];
    CompeteWith(kCoupledSum, scores[i], value, next);
    std::copy(std::begin(value), std::end(value), outputs[i].begin());
  }
}

}  // namespace nelt
