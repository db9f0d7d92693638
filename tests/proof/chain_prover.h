// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decides, one value significand at a time, whether a chain of double operations for the
// competitive step can give other bits than the x87 chain, for every finite next: the checks
// of double_chain_proof.md beside this file.
#pragma once

#include <cstdint>
#include <functional>

namespace nelt::proof {

// Fixed point in units of 2^-67 of the value's scale, and magnitudes (GCC's and Clang's
// 128-bit integers).
__extension__ typedef __int128 Int;
__extension__ typedef unsigned __int128 UInt;
inline constexpr int kUnitExponent = -67;

// x rounded to p significant bits, to nearest, ties to even.
UInt RoundToBits(UInt x, int p);

// A chain to decide: its step, and the product it adds to next for the lateral coupling and a
// value significand V in [2^23, 2^24), in units (the self coupling's is V itself). Its sum
// and its rounding to single must be those of double: RN53, then to single.
struct TChain {
  float (*step)(float next, float value, bool self);
  Int (*lateralProduct)(std::uint32_t V);
};
// The core's step.
TChain DoubleChain();

struct TTally {
  std::int64_t checks = 0, candidates = 0, differences = 0, undecided = 0;
  // The decided check with the least room: the bound's distance over Err (approximately, and
  // exactly as the bound in units over 2^tightestErrUnits), and where.
  double tightest = 1e300;
  UInt tightestBound = 0;
  int tightestErrUnits = 0;
  std::uint32_t tightestV = 0xFFFFFFFF;
  bool tightestSelf = false;
  int tightestGap = 0, tightestBinade = 0;
  void Add(const TTally& o) {
    checks += o.checks;
    candidates += o.candidates;
    differences += o.differences;
    undecided += o.undecided;
    // Ties go to the smaller significand, lateral first, so that any order of adding agrees.
    if (o.tightest < tightest || (o.tightest == tightest &&
                                  (o.tightestV < tightestV || (o.tightestV == tightestV &&
                                                               !o.tightestSelf && tightestSelf)))) {
      tightest = o.tightest;
      tightestBound = o.tightestBound;
      tightestErrUnits = o.tightestErrUnits;
      tightestV = o.tightestV;
      tightestSelf = o.tightestSelf;
      tightestGap = o.tightestGap;
      tightestBinade = o.tightestBinade;
    }
  }
};

// A difference ("differ": next = a·2^b against the value V) or a case left undecided (why,
// with the gap, binade or scale it was met at).
struct TFinding {
  const char* what;
  std::uint32_t V;
  bool self;
  long long a, b;
};
using TReport = std::function<void(const TFinding&)>;

// Where the band ends for V: d_high, the least gap at which next dominates (section 6 of the
// argument).
int BandEnd(const TChain& chain, std::uint32_t V, bool self);
// Whether next dominates at the gap d: both products below 2^(d-3) in magnitude, what the
// argument needs of every gap from the band's end on.
bool NextDominates(const TChain& chain, std::uint32_t V, bool self, int d);
// The argument models the chain's rounding to single as RN24' (section 2), which the bounds
// for results below the normal range rest on: the pairs among sums that come out subnormal
// (each coupling, values of every scale from the smallest up, nexts that nearly cancel the
// product) where the chain's step gives other bits than the x87 chain's. 0 for a chain that
// rounds as modelled.
std::int64_t SubnormalRoundingDifferences(const TChain& chain);

// Every finite next against the value significand V (each scale and sign of the value).
TTally CheckSignificand(const TChain& chain, std::uint32_t V, bool self, const TReport& report);
// Only the nexts at the exponent gap d (next = N·2^d against V, |N| in [2^23, 2^24)), for
// d from -30 up to the band's end.
TTally CheckGap(const TChain& chain, std::uint32_t V, bool self, int d, const TReport& report);

}  // namespace nelt::proof
