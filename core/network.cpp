// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/network.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/competition_loop.h"
#include "core/coupled_step.h"

namespace nelt {

TPrototypes Prototypes;
TCompetitor Competitors[kPrototypeCount];

namespace {

// Pixel i of a pattern's bits: bit i % 64 of word i / 64.
bool BitAt(const TPatternBits& bits, int pixel) {
  return (bits[pixel / kPatternBitsPerWord] >> (pixel % kPatternBitsPerWord)) & 1;
}

// Counting the set bits of many words: each word's bits summed in fields of 2, 4 and then 8
// bits, its eight bytes each holding the count of its own bits (at most 8); the bytes of up to
// kWordsABytesHolds words added together, which no byte overflows; then a byte sum's eight
// bytes added, in fields of 16 bits. Plain operations that every CPU runs inline, where
// std::popcount calls a library routine for every word on baseline x86-64.
constexpr std::uint64_t kLowBitOfEachPair = 0x5555555555555555u;
constexpr std::uint64_t kLowPairOfEachNibble = 0x3333333333333333u;
constexpr std::uint64_t kLowNibbleOfEachByte = 0x0F0F0F0F0F0F0F0Fu;
constexpr std::uint64_t kLowByteOfEachPair = 0x00FF00FF00FF00FFu;
constexpr std::uint64_t kOneInEachQuarter = 0x0001000100010001u;  // its product sums them
constexpr int kWordsABytesHolds = 255 / 8;

std::uint64_t BitCountsOfBytes(std::uint64_t x) {
  x -= (x >> 1) & kLowBitOfEachPair;
  x = (x & kLowPairOfEachNibble) + ((x >> 2) & kLowPairOfEachNibble);
  return (x + (x >> 4)) & kLowNibbleOfEachByte;
}

int SumOfBytes(std::uint64_t bytes) {
  const std::uint64_t quarters = (bytes & kLowByteOfEachPair) + ((bytes >> 8) & kLowByteOfEachPair);
  return static_cast<int>((quarters * kOneInEachQuarter) >> 48);
}

// Where the input and a prototype's nonzero weights differ in sign: D of the score below.
int DifferingPixels(const TWeightSigns& signs, const TPatternBits& input) {
  int differing = 0;
  for (int first = 0; first < kPatternWords; first += kWordsABytesHolds) {
    std::uint64_t bytes = 0;
    for (int w = first; w < std::min(first + kWordsABytesHolds, kPatternWords); ++w)
      bytes += BitCountsOfBytes((input[w] ^ signs.Positive[w]) & signs.Nonzero[w]);
    differing += SumOfBytes(bytes);
  }
  return differing;
}

// The running sum "+= w where the input pixel is black, -= w elsewhere" over weights of 0 and
// +-0.5 adds 0 for a weight of 0, +0.5 for a nonzero one whose sign agrees with the pixel (+
// where black, - elsewhere) and -0.5 for one that differs: (N - 2D) / 2 for N nonzero weights
// of which D differ. Every partial sum is a multiple of 0.5 within +-5000 and so exact in
// single precision, and none is -0, so this is the sum's value to the bit.
TLayerValues SimilarityScores(const TScoringForm& form, const TPatternBits& input) {
  TLayerValues scores;
  for (int k = 0; k < kPrototypeCount; ++k) {
    const int differing = DifferingPixels(form[k], input);
    const int agreeing = form[k].NonzeroCount - differing;
    float score = static_cast<float>(agreeing - differing) * kWeightBlack;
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

// Each weight's two flags in the pixels' order, then packed as an input's black pixels are.
TScoringForm ScoringFormOf(const TPrototypes& prototypes) {
  TScoringForm form;
  for (int k = 0; k < kPrototypeCount; ++k) {
    const float* weights = prototypes[k].Weights;
    TBlackFlags positive, nonzero;
    int count = 0;
    for (int Y = 0; Y < kPatternSide; ++Y)
      for (int X = 0; X < kPatternSide; ++X) {
        const float w = weights[X * kPatternSide + Y];
        positive[Y * kPatternSide + X] = w > 0;
        nonzero[Y * kPatternSide + X] = w != 0;
        count += w != 0;
      }
    form[k] = TWeightSigns{BitsOfFlags(positive), BitsOfFlags(nonzero), count};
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
