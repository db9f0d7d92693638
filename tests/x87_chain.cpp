// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/x87_chain.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace nelt::testing {
namespace {

// Exactness. This emulation computes what the x87 chain computes, with integers and no
// floating point at all, so no compiler setting can change it:
//  1. the product is exact (a 64-bit by 24-bit significand, 88 bits) and then rounded to 64
//     bits, to nearest, ties to even, as the x87 does with precision control at 64 bits;
//  2. the sum of two such values is formed exactly, except for bits far below the 64 kept,
//     which count only as a sticky bit, and rounded to 64 bits the same way;
//  3. that 64-bit value is rounded to single (to nearest, ties to even), with single's
//     subnormals and overflow to infinity, as the x87 does when it stores a single.
// The extended exponent range holds every product and sum of finite singles, so neither
// intermediate overflows or underflows. Each rounding looks at all the bits it drops (the
// sticky bit stands for all bits below the first 126), so every rounding is exact: there is no
// bound to rely on, only the definition of the roundings.

// The lateral coupling: -(0xAAAAAAAAAAAAAAAB × 2^-67), the extended value nearest to -1/12.
constexpr std::uint64_t kLateralSignificand = 0xAAAAAAAAAAAAAAABull;
constexpr int kLateralExponent = -67;

// An unsigned 128-bit integer in two halves, with the few operations the step needs.
struct TWide {
  std::uint64_t hi = 0, lo = 0;
};

TWide Multiply(std::uint64_t a, std::uint32_t b) {
  const std::uint64_t low = (a & 0xFFFFFFFFu) * b;
  const std::uint64_t high = (a >> 32) * b;
  TWide r;
  r.lo = low + (high << 32);
  r.hi = (high >> 32) + (r.lo < low ? 1 : 0);
  return r;
}

TWide Add(TWide a, TWide b) {
  TWide r{a.hi + b.hi, a.lo + b.lo};
  if (r.lo < a.lo) ++r.hi;
  return r;
}

TWide Subtract(TWide a, TWide b) {  // a >= b
  TWide r{a.hi - b.hi, a.lo - b.lo};
  if (a.lo < b.lo) --r.hi;
  return r;
}

bool IsZero(TWide a) { return (a.hi | a.lo) == 0; }

// The number of bits up to the highest set one (0 for zero).
int BitLength(TWide a) { return a.hi ? 128 - std::countl_zero(a.hi) : 64 - std::countl_zero(a.lo); }

TWide ShiftLeft(TWide a, int n) {  // 0 <= n < 128
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

// a >> n, with the lowest bit set if any bit shifted out was set.
TWide ShiftRightSticky(TWide a, int n) {
  if (n <= 0) return a;
  if (n >= 128) return {0, IsZero(a) ? 0u : 1u};
  TWide r;
  std::uint64_t lost;
  if (n >= 64) {
    r = {0, n == 64 ? a.hi : a.hi >> (n - 64)};
    lost = a.lo | (n == 64 ? 0 : a.hi << (128 - n));
  } else {
    r = {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
    lost = a.lo << (64 - n);
  }
  if (lost) r.lo |= 1;
  return r;
}

// A finite extended value: (-1)^negative × significand × 2^exponent, the significand's top
// bit set unless the value is zero.
struct TExtended {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

// Bit i of a, and whether any of its bits below bit n is set.
bool Bit(TWide a, int i) { return i >= 64 ? (a.hi >> (i - 64)) & 1 : (a.lo >> i) & 1; }
bool AnyBelow(TWide a, int n) {
  if (n <= 0) return false;
  if (n >= 128) return !IsZero(a);
  if (n >= 64) return a.lo != 0 || (n > 64 && (a.hi << (128 - n)) != 0);
  return (a.lo << (64 - n)) != 0;
}

// Rounds a 128-bit significand (times 2^exponent) to 64 bits, to nearest, ties to even.
TExtended RoundToExtended(bool negative, TWide wide, int exponent) {
  if (IsZero(wide)) return {negative, 0, 0};
  const int excess = BitLength(wide) - 64;
  if (excess <= 0) return {negative, ShiftLeft(wide, -excess).lo, exponent + excess};
  // excess is at most 64: the value has at most 128 bits.
  std::uint64_t significand =
      excess == 64 ? wide.hi : (wide.lo >> excess) | (wide.hi << (64 - excess));
  const bool half = Bit(wide, excess - 1);
  const bool sticky = AnyBelow(wide, excess - 1);
  int e = exponent + excess;
  if (half && (sticky || (significand & 1))) {
    ++significand;
    if (significand == 0) {  // carried out of 64 bits
      significand = std::uint64_t{1} << 63;
      ++e;
    }
  }
  return {negative, significand, e};
}

TExtended FromSingle(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const bool negative = bits >> 31;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (biased == 0 && fraction == 0) return {negative, 0, 0};
  const std::uint64_t significand = biased ? (fraction | 0x800000u) : fraction;
  const int exponent = (biased ? biased : 1) - 127 - 23;
  const int shift = std::countl_zero(significand);
  return {negative, significand << shift, exponent - shift};
}

TExtended Product(const TExtended& value) {  // lateral coupling × value
  if (value.significand == 0) return {!value.negative, 0, 0};
  // value's significand has at most 24 set bits at its top: multiply by those 24 bits only.
  const auto top24 = static_cast<std::uint32_t>(value.significand >> 40);
  return RoundToExtended(!value.negative, Multiply(kLateralSignificand, top24),
                         kLateralExponent + value.exponent + 40);
}

TExtended Sum(const TExtended& a, const TExtended& b) {
  if (a.significand == 0 && b.significand == 0)
    return {a.negative && b.negative, 0, 0};  // -0 only from two -0
  if (a.significand == 0) return b;
  if (b.significand == 0) return a;
  // Both as 128-bit significands with 62 bits of room below, larger exponent first.
  const bool aFirst =
      a.exponent > b.exponent || (a.exponent == b.exponent && a.significand >= b.significand);
  const TExtended& big = aFirst ? a : b;
  const TExtended& small = aFirst ? b : a;
  constexpr int kRoom = 62;
  const TWide x = ShiftLeft(TWide{0, big.significand}, kRoom);
  const TWide y = ShiftRightSticky(ShiftLeft(TWide{0, small.significand}, kRoom),
                                   big.exponent - small.exponent);
  const int exponent = big.exponent - kRoom;
  if (big.negative == small.negative) return RoundToExtended(big.negative, Add(x, y), exponent);
  // x >= y: the larger exponent, or the same one and the larger significand.
  const TWide difference = Subtract(x, y);
  if (IsZero(difference)) return {false, 0, 0};  // x - x is +0 when rounding to nearest
  return RoundToExtended(big.negative, difference, exponent);
}

float ToSingle(const TExtended& x) {
  const std::uint32_t sign = x.negative ? 0x80000000u : 0;
  if (x.significand == 0) return std::bit_cast<float>(sign);
  // The top bit's weight is 2^top; singles keep 24 bits, fewer below 2^-126.
  const int top = x.exponent + 63;
  const int lowestKept = top >= -126 ? top - 23 : -149;
  const int drop = lowestKept - x.exponent;  // >= 40
  std::uint64_t kept;
  bool half, sticky;
  if (drop >= 65) {
    kept = 0;
    half = false;
    sticky = true;
  } else if (drop == 64) {
    kept = 0;
    half = x.significand >> 63;
    sticky = (x.significand << 1) != 0;
  } else {
    kept = x.significand >> drop;
    half = (x.significand >> (drop - 1)) & 1;
    sticky = (x.significand & ((std::uint64_t{1} << (drop - 1)) - 1)) != 0;
  }
  if (half && (sticky || (kept & 1))) ++kept;
  // kept × 2^lowestKept, kept < 2^25; a carry to 2^24 moves up one binade.
  int lowest = lowestKept;
  if (kept >> 24) {
    kept >>= 1;
    ++lowest;
  }
  if (kept == 0) return std::bit_cast<float>(sign);
  if (kept < 0x800000u) return std::bit_cast<float>(sign | static_cast<std::uint32_t>(kept));
  const int biased = lowest + 23 + 127;
  if (biased >= 0xFF) return std::bit_cast<float>(sign | 0x7F800000u);  // overflow
  return std::bit_cast<float>(sign | (static_cast<std::uint32_t>(biased) << 23) |
                              (static_cast<std::uint32_t>(kept) & 0x7FFFFFu));
}

}  // namespace

float ExactCoupledSum(float next, float value, bool self) {
  const TExtended product = self ? FromSingle(value) : Product(FromSingle(value));
  return ToSingle(Sum(FromSingle(next), product));
}

void ExactCoupledSums(float* next, int count, float value, int self) {
  const TExtended own = FromSingle(value), lateral = Product(own);
  for (int l = 0; l < count; ++l)
    next[l] = ToSingle(Sum(FromSingle(next[l]), l == self ? own : lateral));
}

}  // namespace nelt::testing
