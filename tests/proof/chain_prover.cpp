// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of double_chain_proof.md, for one value significand: the names are the
// argument's.
#include "tests/proof/chain_prover.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/coupled_step.h"
#include "tests/x87_chain.h"

namespace nelt::proof {
namespace {

// The x87's lateral coupling is -K·2^-67 (3K = 2^65 + 1: the extended value nearest -1/12);
// the double chain's is -C1·2^-56, -1/12 rounded to double.
constexpr std::uint64_t kK = 0xAAAAAAAAAAAAAAABull;
constexpr std::uint64_t kC1 = 0x15555555555555ull;
static_assert(static_cast<UInt>(kK) * 3 == (static_cast<UInt>(1) << 65) + 1);
static_assert(-static_cast<double>(kC1) * 0x1p-56 == nelt::kLateralCoupling);

constexpr int kSignificandBits = 24;
constexpr std::int64_t kNMin = std::int64_t{1} << 23, kNMax = (std::int64_t{1} << 24) - 1;
constexpr int kDLow = -31;  // below it next cannot reach a boundary (checked at kDLow itself)

int BitLength(UInt x) {
  const auto hi = static_cast<std::uint64_t>(x >> 64);
  return hi ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}
// floor(log2 x) for x > 0.
int Log2(UInt x) { return BitLength(x) - 1; }
UInt Pow2(int n) { return static_cast<UInt>(1) << n; }
UInt Abs(Int x) { return x < 0 ? static_cast<UInt>(-x) : static_cast<UInt>(x); }

// floor(a / b) for b > 0.
Int FloorDiv(Int a, Int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The two products of one value significand, in units, and their hull [lo, hi].
struct TProducts {
  Int x87, chain, lo, hi;
  bool Point() const { return lo == hi; }
};

TProducts ProductsOf(const TChain& chain, std::uint32_t V, bool self) {
  TProducts p{};
  if (self) {
    p.x87 = p.chain = static_cast<Int>(V) << -kUnitExponent;
  } else {
    p.x87 = -static_cast<Int>(RoundToBits(static_cast<UInt>(kK) * V, 64));
    p.chain = chain.lateralProduct(V);
  }
  p.lo = std::min(p.x87, p.chain);
  p.hi = std::max(p.x87, p.chain);
  return p;
}

// The distance from [lo, hi] to the lattice 2^n·Z (in units), where a point that lies on the
// lattice counts only its other lattice points (an exact hit is harmless: both chains then
// add the same values and meet the boundary exactly).
UInt LatticeDistance(const TProducts& p, int n) {
  const Int step = static_cast<Int>(Pow2(n - kUnitExponent));
  const Int below = FloorDiv(p.lo, step) * step;
  if (p.Point()) {
    const Int r = p.lo - below;
    return r == 0 ? static_cast<UInt>(step) : static_cast<UInt>(std::min(r, step - r));
  }
  if (below == p.lo || below + step <= p.hi) return 0;
  return static_cast<UInt>(std::min(p.lo - below, below + step - p.hi));
}

// The distance from [lo, hi] to the odd multiples of 2^n.
UInt OddMultipleDistance(const TProducts& p, int n) {
  const Int half = static_cast<Int>(Pow2(n - kUnitExponent));
  TProducts shifted = p;
  shifted.lo -= half;
  shifted.hi -= half;
  if (!p.Point()) return LatticeDistance(shifted, n + 1);
  const Int step = 2 * half, below = FloorDiv(shifted.lo, step) * step;
  const Int r = shifted.lo - below;
  return static_cast<UInt>(std::min(r, step - r));
}

// The distance from magnitudes in [xMin, xMax] to [2^e, 2^(e+1)) (e in units).
UInt BinadeDistance(UInt xMin, UInt xMax, int e) {
  if (e >= 127) return 0;
  const UInt low = Pow2(e), high = Pow2(e + 1);
  if (xMax < low) return low - xMax;
  if (xMin > high) return xMin - high;
  return 0;
}

// Whether a distance in units exceeds 2^e (e may lie below the unit).
bool Exceeds(UInt distance, int e) {
  const int units = e - kUnitExponent;
  return units < 0 ? distance > 0 : distance > Pow2(units);
}

// The chain against the x87 chain by its integer emulation.
bool ChainsAgree(const TChain& chain, float next, float value, bool self) {
  return std::bit_cast<std::uint32_t>(chain.step(next, value, self)) ==
         std::bit_cast<std::uint32_t>(nelt::testing::ExactCoupledSum(next, value, self));
}

// What one check of one significand goes with.
struct TContext {
  const TChain& chain;
  std::uint32_t V;
  bool self;
  const TReport& report;
  TTally& tally;
  void Undecided(const char* why, long long a, long long b) const {
    ++tally.undecided;
    report({why, V, self, a, b});
  }
};

constexpr std::int64_t kCandidateCap = std::int64_t{1} << 22;

// Evaluates every next = N·2^d, |N| in [2^23, 2^24), that can put an exact sum within err of
// a boundary of binade E: N·2^d - beta = t for the lattice points t near -[lo, hi].
void EnumerateCandidates(const TContext& c, const TProducts& p, int d, int E) {
  const int h = std::min(d, E - kSignificandBits);
  const Int step = static_cast<Int>(Pow2(h - kUnitExponent));
  const Int err = static_cast<Int>(Pow2(std::max(0, E - 53 - kUnitExponent)));
  const Int dUnit = static_cast<Int>(Pow2(d - kUnitExponent));
  const Int boundaryUnit = static_cast<Int>(Pow2(E - kSignificandBits - kUnitExponent));
  const Int binadeLow = static_cast<Int>(Pow2(E - kUnitExponent));
  std::int64_t count = 0;
  for (Int t = FloorDiv(-p.hi - err, step) * step; t <= -p.lo + err; t += step) {
    if (t < -p.hi - err) continue;
    if (p.Point() && t == -p.lo) continue;  // exact hits
    // N ≡ r (mod m) makes beta = N·2^d - t an odd multiple of 2^(E-24).
    Int m = 1, r = 0;
    if (d <= E - kSignificandBits) {
      m = static_cast<Int>(Pow2(E - kSignificandBits + 1 - d));
      r = ((t + boundaryUnit) / dUnit) % m;
      if (r < 0) r += m;
    } else if ((t / boundaryUnit) % 2 == 0) {
      continue;
    }
    // beta in [2^E, 2^(E+1)) or its negative, N in ±[2^23, 2^24).
    for (int sign : {1, -1}) {
      const Int lowBeta = sign > 0 ? binadeLow : -2 * binadeLow + 1;
      const Int highBeta = sign > 0 ? 2 * binadeLow - 1 : -binadeLow;
      Int nLow = -FloorDiv(-(t + lowBeta), dUnit), nHigh = FloorDiv(t + highBeta, dUnit);
      for (int nSign : {1, -1}) {
        const Int lo = std::max<Int>(nLow, nSign > 0 ? kNMin : -kNMax);
        const Int hi = std::min<Int>(nHigh, nSign > 0 ? kNMax : -kNMin);
        if (lo > hi) continue;
        Int first = lo + ((r - lo) % m + m) % m;
        for (Int N = first; N <= hi; N += m) {
          if (++count > kCandidateCap) return c.Undecided("too many candidates", d, E);
          const auto n = static_cast<long long>(N);
          ++c.tally.candidates;
          if (!ChainsAgree(c.chain, std::ldexp(static_cast<float>(n), d), static_cast<float>(c.V),
                           c.self)) {
            ++c.tally.differences;
            c.report({"differ", c.V, c.self, n, d});
          }
        }
      }
    }
  }
}

// Every next with an exponent gap d in the band: each binade's boundaries, and zero. At the
// lowest gap only the magnitude bound counts, which then holds for every smaller gap (and for
// next = 0) as well.
void CheckGapOf(const TContext& c, const TProducts& p, int d) {
  const bool lowest = d == kDLow;
  const UInt xMax = std::max(Abs(p.lo), Abs(p.hi)), xMin = std::min(Abs(p.lo), Abs(p.hi));
  const UInt nextMax = static_cast<UInt>(kNMax) << (d - kUnitExponent);
  const UInt nextMin = static_cast<UInt>(kNMin) << (d - kUnitExponent);
  // The smallest nonzero |next + x| that can occur, from the lattice and from the magnitudes.
  UInt zMin = lowest ? 0 : LatticeDistance(p, d);
  if (xMin > nextMax) zMin = std::max(zMin, xMin - nextMax);
  if (!lowest && nextMin > xMax) zMin = std::max(zMin, nextMin - xMax);
  ++c.tally.checks;
  // The sum could change its sign between the chains.
  if (zMin == 0) return c.Undecided("sum near zero", d, 0);
  const int eLow = Log2(zMin) + kUnitExponent - 1;
  const int eHigh = Log2(nextMax + xMax) + kUnitExponent + 1;
  if (eLow - kSignificandBits < kUnitExponent) return c.Undecided("below the units", d, eLow);
  for (int E = eLow; E <= eHigh; ++E) {
    ++c.tally.checks;
    // The boundaries of binade E are odd multiples of 2^(E-24) within [2^E, 2^(E+1)).
    const UInt odd = std::max(OddMultipleDistance(p, E - kSignificandBits),
                              BinadeDistance(xMin, xMax, E - kUnitExponent));
    const UInt magnitude = odd > nextMax ? odd - nextMax : 0;
    const UInt lattice = lowest ? 0 : LatticeDistance(p, std::min(d, E - kSignificandBits));
    const UInt bound = std::max(lattice, magnitude);
    if (Exceeds(bound, E - 53)) {
      const double room = std::ldexp(static_cast<double>(bound), kUnitExponent - (E - 53));
      if (room < c.tally.tightest) {  // the first of equals: the lowest gap and binade
        c.tally.tightest = room;
        c.tally.tightestBound = bound;
        c.tally.tightestErrUnits = E - 53 - kUnitExponent;
        c.tally.tightestV = c.V;
        c.tally.tightestSelf = c.self;
        c.tally.tightestGap = d;
        c.tally.tightestBinade = E;
      }
      continue;
    }
    if (lowest)
      c.Undecided("next reaches a boundary at the lowest gap", d, E);
    else
      EnumerateCandidates(c, p, d, E);
  }
}

// Results below single's normal range: the boundaries are the odd multiples of 2^(G-1) below
// 2^(G+23), with G = -149 - (the value's exponent), and every next is a multiple of 2^G.
void CheckSubnormalResults(const TContext& c, const TProducts& p) {
  // Nonzero singles near |x| are multiples of 2^(e-24) (e = floor(log2 |x|)): the smallest
  // nonzero |next + x|.
  const int e = Log2(std::min(Abs(p.lo), Abs(p.hi)));
  const UInt near = LatticeDistance(p, e + kUnitExponent - kSignificandBits);
  const UInt zMin = std::min({near, std::min(Abs(p.lo), Abs(p.hi)) - Pow2(e - 1),
                              Pow2(e + 2) - std::max(Abs(p.lo), Abs(p.hi))});
  constexpr int kGMax = 23;   // the smallest value, 2^-149, is 2^23 × 2^-172: G = -149 + 172
  constexpr int kGMin = -66;  // the units' limit: below it a subnormal sum is under 2^-43
  if (zMin <= Pow2(kGMin + 23 - kUnitExponent))
    return c.Undecided("subnormal result below the scales checked", kGMin, 0);
  for (int G = kGMin; G <= kGMax; ++G) {
    ++c.tally.checks;
    if (zMin > Pow2(G + 23 - kUnitExponent) + Pow2(std::max(0, G - 31 - kUnitExponent)))
      continue;  // no subnormal result at this scale
    if (Exceeds(LatticeDistance(p, G - 1), G - 31)) continue;
    c.Undecided("subnormal result", G, 0);
  }
}

// From the band's end on next dominates: |next - beta| >= 2^(d-2) > 2|x| (see the argument).
int HighGap(const TProducts& p) {
  return Log2(std::max(Abs(p.lo), Abs(p.hi))) + kUnitExponent + 1 + 3;
}

bool DominatedAt(const TProducts& p, int d) {
  return std::max(Abs(p.lo), Abs(p.hi)) < Pow2(d - 3 - kUnitExponent);
}

}  // namespace

int BandEnd(const TChain& chain, std::uint32_t V, bool self) {
  return HighGap(ProductsOf(chain, V, self));
}

bool NextDominates(const TChain& chain, std::uint32_t V, bool self, int d) {
  return DominatedAt(ProductsOf(chain, V, self), d);
}

TTally CheckSignificand(const TChain& chain, std::uint32_t V, bool self, const TReport& report) {
  TTally tally;
  const TContext c{chain, V, self, report, tally};
  const TProducts p = ProductsOf(chain, V, self);
  const int end = HighGap(p);
  ++tally.checks;
  if (!DominatedAt(p, end)) c.Undecided("next does not dominate at the band's end", end, 0);
  for (int d = kDLow; d < end; ++d) CheckGapOf(c, p, d);
  CheckSubnormalResults(c, p);
  return tally;
}

std::int64_t SubnormalRoundingDifferences(const TChain& chain) {
  std::int64_t differences = 0;
  for (std::uint32_t V = 0x800001; V <= 0xFFFFFF; V += 0x3FFFF) {  // 64 significands
    for (int a = -149; a <= -100; ++a) {
      const float value = std::ldexp(static_cast<float>(V), a);
      for (const bool self : {false, true}) {
        // The single nearest to the product's negative, and its neighbours: sums that nearly
        // cancel, below single's normal range for the small scales.
        const double coupling = self ? kSelfCoupling : kLateralCoupling;
        float next = -static_cast<float>(static_cast<double>(value) * coupling);
        for (int k = 0; k < 2; ++k) next = std::nextafter(next, -INFINITY);
        for (int k = 0; k < 5; ++k, next = std::nextafter(next, INFINITY))
          differences += ChainsAgree(chain, next, value, self) ? 0 : 1;
      }
    }
  }
  return differences;
}

TTally CheckGap(const TChain& chain, std::uint32_t V, bool self, int d, const TReport& report) {
  TTally tally;
  const TContext c{chain, V, self, report, tally};
  CheckGapOf(c, ProductsOf(chain, V, self), d);
  return tally;
}

namespace {

Int DoubleChainProduct(std::uint32_t V) {
  // Units are 2^-67 and the double constant's 2^-56: shifted by 11.
  return -static_cast<Int>(RoundToBits(static_cast<UInt>(kC1) * V, 53) << 11);
}

}  // namespace

TChain DoubleChain() { return {CoupledSum, DoubleChainProduct}; }

UInt RoundToBits(UInt x, int p) {
  const int drop = BitLength(x) - p;
  if (drop <= 0) return x;
  const UInt unit = Pow2(drop), half = unit >> 1, low = x & (unit - 1);
  UInt kept = x - low;
  if (low > half || (low == half && (kept & unit))) kept += unit;
  return kept;
}

}  // namespace nelt::proof
