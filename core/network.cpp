#include "core/network.h"

#include <cfloat>

// The competitive layer must round each product and sum from the x87 80-bit format; anything
// else gives other last bits and, with equal top scores, possibly another winner.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");
// Single-precision steps must round to single, not be carried in a wider format.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in single precision");

namespace nelt {

TPrototype Prototypes[kPrototypeCount];
TCompetitor Competitors[kPrototypeCount];

namespace {

// +1 where the input pixel is black, -1 elsewhere, in weight order (X major).
using TInputSigns = std::array<float, kPatternPixels>;

TInputSigns ReadInputSigns(const TCanvas& canvas) {
  TPatternBlock block;
  canvas.ReadPatternBlock(block);
  TInputSigns signs;
  for (int X = 0; X < kPatternSide; ++X)
    for (int Y = 0; Y < kPatternSide; ++Y)
      signs[X * kPatternSide + Y] = IsBlack(block[Y * kPatternSide + X]) ? 1.0f : -1.0f;
  return signs;
}

// Sum over all pixels of sign * weight, the similarity layer's running sum "+= w if black,
// -= w otherwise". Every term is 0 or +-0.5, so every partial sum, grouped in any way, is a
// multiple of 0.5 no larger than 5000 in magnitude and exact in single precision: summing in
// independent lanes gives the one-by-one running sum to the bit, and lets it vectorize.
float SumOfSignedWeights(const float* weights, const TInputSigns& signs) {
  constexpr int kLanes = 16;
  static_assert(kPatternPixels % kLanes == 0);
  float lanes[kLanes] = {};
  for (int i = 0; i < kPatternPixels; i += kLanes)
    for (int lane = 0; lane < kLanes; ++lane) lanes[lane] += signs[i + lane] * weights[i + lane];
  float sum = 0.0f;
  for (float lane : lanes) sum += lane;
  return sum;
}

}  // namespace

void StorePrototype(int index, const TCanvas& canvas) {
  TPatternBlock block;
  canvas.ReadPatternBlock(block);
  float* weights = Prototypes[index].Weights;
  for (int X = 0; X < kPatternSide; ++X)
    for (int Y = 0; Y < kPatternSide; ++Y)
      weights[X * kPatternSide + Y] =
          IsBlack(block[Y * kPatternSide + X]) ? kWeightBlack : kWeightNotBlack;
}

void ScorePrototypes(const TCanvas& canvas) {
  const TInputSigns signs = ReadInputSigns(canvas);
  for (TPrototype& prototype : Prototypes) {
    prototype.Output = SumOfSignedWeights(prototype.Weights, signs);
    if (prototype.Output >= kSaturation) prototype.Output = kSaturation;
  }
}

void RunCompetition() {
  for (int k = 0; k < kPrototypeCount; ++k) {
    Competitors[k].Value = Prototypes[k].Output;
    Competitors[k].Next = 0.0f;
  }
  for (int iteration = 0; iteration < kCompetitionIterations; ++iteration) {
    for (TCompetitor& unit : Competitors) unit.Next = 0.0f;
    // Next[l] += coupling(k, l) * Value[k]: product and sum in extended, rounded to single
    // on every store, in exactly this order.
    for (int k = 0; k < kPrototypeCount; ++k) {
      for (int l = 0; l < kPrototypeCount; ++l) {
        const long double coupling = (l == k) ? kSelfCoupling : kLateralCoupling;
        const long double sum = Competitors[l].Next + coupling * Competitors[k].Value;
        Competitors[l].Next = static_cast<float>(sum);
      }
    }
    for (TCompetitor& unit : Competitors) unit.Value = unit.Next;
  }
}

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
