// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/network.h"

#include <array>
#include <cstdint>

#include "core/coupled_step.h"

namespace nelt {

TPrototypes Prototypes;
TCompetitor Competitors[kPrototypeCount];

namespace {

// Pixel i of a pattern's bits: bit i % 64 of word i / 64.
bool BitAt(const TPatternBits& bits, int pixel) {
  return (bits[pixel / kPatternBitsPerWord] >> (pixel % kPatternBitsPerWord)) & 1;
}
void SetBit(TPatternBits& bits, int pixel) {
  bits[pixel / kPatternBitsPerWord] |= std::uint64_t{1} << (pixel % kPatternBitsPerWord);
}

// The set bits of a word, summed in fields of 2, 4 and 8 bits and then over the bytes. Written
// out rather than std::popcount, which on baseline x86-64 calls a library routine for every
// word (a quarter of a batch's instructions); GCC compiles this form inline there and to the
// CPU's own count where the target has one (aarch64, x86-64 with POPCNT).
constexpr std::uint64_t kLowBitOfEachPair = 0x5555555555555555u;
constexpr std::uint64_t kLowPairOfEachNibble = 0x3333333333333333u;
constexpr std::uint64_t kLowNibbleOfEachByte = 0x0F0F0F0F0F0F0F0Fu;
constexpr std::uint64_t kOneInEachByte = 0x0101010101010101u;  // its product sums the bytes
int BitCount(std::uint64_t x) {
  x -= (x >> 1) & kLowBitOfEachPair;
  x = (x & kLowPairOfEachNibble) + ((x >> 2) & kLowPairOfEachNibble);
  x = (x + (x >> 4)) & kLowNibbleOfEachByte;
  return static_cast<int>((x * kOneInEachByte) >> 56);
}

// The running sum "+= w where the input pixel is black, -= w elsewhere" over weights of 0 and
// +-0.5 adds 0 for a weight of 0, +0.5 for a nonzero one whose sign agrees with the pixel (+
// where black, - elsewhere) and -0.5 for one that differs: (N - 2D) / 2 for N nonzero weights
// of which D differ. Every partial sum is a multiple of 0.5 within +-5000 and so exact in
// single precision, and none is -0, so this is the sum's value to the bit.
TLayerValues SimilarityScores(const TScoringForm& form, const TPatternBits& input) {
  std::array<int, kPrototypeCount> differing{};
  for (int w = 0; w < kPatternWords; ++w)
    for (int k = 0; k < kPrototypeCount; ++k)
      differing[k] += BitCount((input[w] ^ form[k].Positive[w]) & form[k].Nonzero[w]);
  TLayerValues scores;
  for (int k = 0; k < kPrototypeCount; ++k) {
    const int agreeing = form[k].NonzeroCount - differing[k];
    float score = static_cast<float>(agreeing - differing[k]) * kWeightBlack;
    if (score >= kSaturation) score = kSaturation;
    scores[k] = score;
  }
  return scores;
}

// As a type of its own, so that the competition's loops inline it.
constexpr auto kCoupledSum = [](float next, float value, bool self) {
  return CoupledSum(next, value, self);
};

}  // namespace

void StorePrototype(int index, const TPatternBits& black, TPrototypes& prototypes) {
  float* weights = prototypes[index].Weights;
  for (int X = 0; X < kPatternSide; ++X)
    for (int Y = 0; Y < kPatternSide; ++Y)
      weights[X * kPatternSide + Y] =
          BitAt(black, Y * kPatternSide + X) ? kWeightBlack : kWeightNotBlack;
}

TScoringForm ScoringFormOf(const TPrototypes& prototypes) {
  TScoringForm form{};
  for (int k = 0; k < kPrototypeCount; ++k) {
    const float* weights = prototypes[k].Weights;
    TWeightSigns& signs = form[k];
    for (int X = 0; X < kPatternSide; ++X)
      for (int Y = 0; Y < kPatternSide; ++Y) {
        const float w = weights[X * kPatternSide + Y];
        const int pixel = Y * kPatternSide + X;
        if (w > 0) SetBit(signs.Positive, pixel);
        if (w != 0) {
          SetBit(signs.Nonzero, pixel);
          ++signs.NonzeroCount;
        }
      }
  }
  return form;
}

void ScorePrototypes(const TCanvas& canvas) {
  const TLayerValues scores = SimilarityScores(ScoringFormOf(Prototypes), BlackBitsOf(canvas));
  for (int k = 0; k < kPrototypeCount; ++k) Prototypes[k].Output = scores[k];
}

TCompetitionHistory RunCompetition() { return RunCompetitionWith(kCoupledSum); }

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

int SelectWinner() {
  TLayerValues values;
  for (int k = 0; k < kPrototypeCount; ++k) values[k] = Competitors[k].Value;
  return WinnerOf(values);
}

TRecognition Recognize(const TScoringForm& form, const TPatternBits& input) {
  TRecognition recognition;
  recognition.Iterations = CompetitionHistory(kCoupledSum, SimilarityScores(form, input));
  recognition.Winner = WinnerOf(recognition.Outputs());
  return recognition;
}

}  // namespace nelt
