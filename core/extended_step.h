// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace nelt {

// The x87 chain emulated with integers only: exact by construction (see the .cpp).
float ExactCoupledSum(float next, float value, bool self);

// The portable step: the chain in double, whose result is the x87's whenever rounding a
// bracket around it to single cannot tell its ends apart; near a midpoint between two singles,
// the exact sum's side of it, found with error-free transformations; the exact emulation
// decides what is left.
//
// Why it cannot differ. Let T = next + c·v be exact (c the coupling); the x87 keeps
// Y = round64(next + P), P = round64(c·v). No value here under- or overflows double or the
// x87 (products of singles lie within 2^±153, exact nonzero sums above 2^-210), so every
// rounding errs by at most its relative unit.
//  0. A product that is a single. For the self coupling q = v, and for the lateral one when
//     q is a single with q × -12 = v (exact in double, so q = -v/12): then c·v lies within
//     2^-65 |q| of q, less than half q's 64-bit unit, and the x87 product is q too. The sum of
//     two singles rounded to 64 or to 53 bits and then to single is the sum rounded to single
//     once, ties and single's subnormals and overflow included, since both carry more than
//     2 × 24 + 2 bits (double rounding is innocuous then: S. A. Figueroa, 1995); so (float)s is
//     the x87's single. PortableCoupledSums takes this from the product alone, once a row.
//  1. The bracket. c1 is c rounded to double (|c1 - c| <= (2^-53 + 2^-65) |c|), q = fl(c1·v)
//     and s = fl(next + q), so |q - c·v| <= 2^-51.9 |c·v|, and with |P - c·v| <= 2^-64 |c·v|,
//     |Y - s| <= |Y - T| + |T - s| < 2^-51 (|q| + |s|). With d = 2^-49 fl(|q| + |s|),
//     lo = fl(s - d) and hi = fl(s + d) hold Y between them despite their own roundings (d
//     is about four times that bound, and each rounding gives back at most 2^-53 |s| + d/2^53).
//     Rounding to single is monotone, so when lo and hi round to the same single (the same
//     bits, which also settles the sign of a zero), Y and s round to it too, infinity
//     included. Heavy cancellation, which makes d large beside s, lands in the next tiers.
//  2. Near a midpoint m. Where the x87's product is q itself and next + q is exactly s (its
//     TwoSum error is 0), the x87's sum is s, and (float)s rounds it as the x87 does, ties
//     included. The product is q for the self coupling, and for the lateral one when q is a
//     single with q × -12 = v, as in tier 0.
//     Otherwise c splits exactly into three doubles of at most 24 significant bits,
//     so c·v = A + B + C exactly, each product exact in double; u = next + A with its
//     rounding error e (TwoSum) is exact, u - m is exact (Sterbenz: both are within 2^-15 of
//     T), and delta = (u - m) + e + B + C is T - m within 2^-65 (|q| + |s|). When
//     |delta| > 2^-60 (|q| + |s|), Y lies strictly on delta's side of m, and rounds to the
//     single there. This tier takes only s in single's normal range, short of its overflow,
//     and without heavy cancellation (|s| >= 2^-8 |q|).
// What is left (results below single's normal range, near its overflow, after heavy
// cancellation, or within 2^-60 of a midpoint) goes to the exact emulation.
//
// The lateral coupling rounded to double, and its product with a single.
inline constexpr double kLateralDouble = -1.0 / 12.0;
inline double LateralProduct(float value) { return static_cast<double>(value) * kLateralDouble; }

// Tier 1: whether the bracket around s = fl(next + q) decides the single.
inline bool BracketDecides(double s, double q) {
  constexpr double kBracket = 0x1p-49;
  const double d = kBracket * (std::fabs(q) + std::fabs(s));
  return std::bit_cast<std::uint32_t>(static_cast<float>(s - d)) ==
         std::bit_cast<std::uint32_t>(static_cast<float>(s + d));
}

// Tiers 2 and 3, for what the bracket leaves.
float PortableCoupledSumNearMidpoint(float next, float value, bool self, double q, double s);

// Tier 0 for the lateral coupling: whether its product q = LateralProduct(value) is a single
// that the x87 product equals.
inline bool IsSingleProduct(double q, float value) {
  constexpr double kTwelfthInverse = -12.0;
  return static_cast<double>(static_cast<float>(q)) == q &&
         q * kTwelfthInverse == static_cast<double>(value);
}

inline float PortableCoupledSum(float next, float value, bool self) {
  const double q = self ? static_cast<double>(value) : LateralProduct(value);  // times 1 is exact
  const double s = static_cast<double>(next) + q;
  if (BracketDecides(s, q)) return static_cast<float>(s);
  return PortableCoupledSumNearMidpoint(next, value, self, q, s);
}

// A row of steps: next[l] = PortableCoupledSum(next[l], value, l == self) for every unit l,
// the same bits, with the product and tier 0 worked out once for the row.
template <std::size_t N>
inline void PortableCoupledSums(float (&next)[N], float value, std::size_t self) {
  const double v = value;
  const double q = LateralProduct(value);
  if (IsSingleProduct(q, value)) {
    for (std::size_t l = 0; l < N; ++l)
      next[l] = static_cast<float>(static_cast<double>(next[l]) + (l == self ? v : q));
    return;
  }
  for (std::size_t l = 0; l < N; ++l) {
    const double s = static_cast<double>(next[l]) + (l == self ? v : q);
    if (l == self || BracketDecides(s, q))
      next[l] = static_cast<float>(s);
    else
      next[l] = PortableCoupledSumNearMidpoint(next[l], value, false, q, s);
  }
}

// CoupledSum is one step of the competitive layer: next + coupling × value, where the coupling
// is the self coupling 1 (self) or the lateral coupling, the extended value nearest to -1/12;
// CoupledSums is a row of them, one value into every unit's sum.
// The product and the sum are each rounded to the 64-bit significand of the x87 extended
// format, and the sum then to single: the x87 chain's bits, on every target.
//
// The native chain needs long double in the x87 format and the x87 rounding to its full 64
// bits. Windows runtimes may set the x87 to 53 bits, and libraries loaded later may change
// it, so there the portable step is used, as everywhere long double is something else.
#if !defined(NELT_PORTABLE_ARITHMETIC) && (defined(__i386__) || defined(__x86_64__)) && \
    defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && !defined(_WIN32)
#define NELT_NATIVE_EXTENDED 1
// The x87 chain itself, where long double is the x87 format.
inline float NativeCoupledSum(float next, float value, bool self) {
  // Held in 80-bit extended precision: the nearest extended value to -1/12.
  constexpr long double kLateralCoupling = -1.0L / 12.0L;
  const long double coupling = self ? 1.0L : kLateralCoupling;
  const long double sum = next + coupling * value;
  return static_cast<float>(sum);
}
inline float CoupledSum(float next, float value, bool self) {
  return NativeCoupledSum(next, value, self);
}
template <std::size_t N>
inline void CoupledSums(float (&next)[N], float value, std::size_t self) {
  for (std::size_t l = 0; l < N; ++l) next[l] = NativeCoupledSum(next[l], value, l == self);
}
#else
#define NELT_NATIVE_EXTENDED 0
inline float CoupledSum(float next, float value, bool self) {
  return PortableCoupledSum(next, value, self);
}
template <std::size_t N>
inline void CoupledSums(float (&next)[N], float value, std::size_t self) {
  PortableCoupledSums(next, value, self);
}
#endif

}  // namespace nelt
