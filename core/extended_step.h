#pragma once

#include <bit>
#include <cstdint>

namespace nelt {

// The x87 chain emulated with integers only: exact by construction (see the .cpp).
float ExactCoupledSum(float next, float value, bool self);

// The portable step: the chain in double, whose result is the x87's whenever it lies far
// enough from a midpoint between two singles; near one, the exact sum's side of it, found with
// error-free transformations; the exact emulation decides what is left.
//
// Why it cannot differ. Let T = next + c·v be exact (c the coupling); the x87 keeps
// Y = round64(next + round64(c·v)), with |Y - T| <= 2^-64 (|c·v| + |Y|).
//  1. Far from a midpoint. c1 is c rounded to double (|c1 - c| <= 2^-53 |c|), q = fl(c1·v),
//     s = fl(next + q), so |s - T| <= 2^-52 |q| + 2^-53 |s| (to first order) and
//     |Y - s| < D = 2^-51 (|q| + |s|). When no midpoint lies within D of s, Y and s round to
//     the same single, (float)s. The test refuses s whose bits lie within 2^11 units of
//     double's last place from a midpoint m: with |s| >= 2^-8 |q| (no heavy cancellation) D
//     is below 2^10.2 such units.
//  2. Near a midpoint m. Where the x87's product is q itself and next + q is exactly s (its
//     TwoSum error is 0), the x87's sum is s, and (float)s rounds it as the x87 does, ties
//     included. The product is q for the self coupling, and for the lateral one when
//     q = value/12 exactly (q has at most 50 bits, so q × -12 is exact): c = -(1/12)(1 + 2^-65),
//     so c·v lies within 2^-65 |v/12| of v/12, less than half its 64-bit unit, and rounds to it.
//     Otherwise c splits exactly into three doubles of at most 24 significant bits,
//     so c·v = A + B + C exactly, each product exact in double; u = next + A with its
//     rounding error e (TwoSum) is exact, u - m is exact (Sterbenz: both are within 2^-15 of
//     T), and delta = (u - m) + e + B + C is T - m within 2^-65 (|q| + |s|). When
//     |delta| > 2^-60 (|q| + |s|), Y lies strictly on delta's side of m, and rounds to the
//     single there.
// Results below single's normal range, near its overflow, after heavy cancellation, or
// within 2^-60 of a midpoint go to the exact emulation.
inline float PortableCoupledSum(float next, float value, bool self) {
  // The lateral coupling -(0xAAAAAAAAAAAAAAAB × 2^-67): rounded to double, and split into its
  // top 24 bits, the next 24 and the last 16.
  constexpr double kLateral = -1.0 / 12.0;
  constexpr double kLateralTop = -static_cast<double>(0xAAAAAAull) * 0x1p-27;
  constexpr double kLateralMiddle = -static_cast<double>(0xAAAAAAull) * 0x1p-51;
  constexpr double kLateralLow = -static_cast<double>(0xAAABull) * 0x1p-67;
  constexpr int kDroppedBits = 52 - 23;  // double's fraction bits that single has not
  constexpr std::uint64_t kMidpoint = std::uint64_t{1} << (kDroppedBits - 1);
  constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << kDroppedBits) - 1;
  constexpr std::uint64_t kMargin = std::uint64_t{1} << 11;
  constexpr double kUndecided = 0x1p-60;
  constexpr double kTwelfthInverse = -12.0;  // q times this is value when q is value/12 exactly

  const double v = value;
  const double q = v * (self ? 1.0 : kLateral);  // times 1 is exact
  const double s = static_cast<double>(next) + q;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
  // From the exponent fields: 2^-126 <= |s| < 2^127 (single's normal range, short of its
  // overflow), and |s| >= 2^-8 |q| (no heavy cancellation).
  const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const auto qExponent = static_cast<int>((std::bit_cast<std::uint64_t>(q) >> 52) & 0x7FF);
  constexpr int kBias = 1023;
  const bool inRange =
      (exponent >= kBias - 126) & (exponent < kBias + 127) & (exponent >= qExponent - 7);
  const std::uint64_t dropped = bits & kDroppedMask;
  const std::uint64_t distance = dropped > kMidpoint ? dropped - kMidpoint : kMidpoint - dropped;
  if (inRange & (distance > kMargin)) return static_cast<float>(s);
  const double magnitude = s < 0 ? -s : s;
  const double qMagnitude = q < 0 ? -q : q;
  if (inRange) {
    // When the x87's product is q itself (the self coupling, or value/12 exact in few bits,
    // which x87 keeps as it is) and next + q is s exactly, the x87 sum is s, and its single
    // is (float)s, ties to even included.
    const double n = next;
    const double qPart = s - n;
    const double sumError = (n - (s - qPart)) + (q - qPart);
    const bool productIsQ =
        self || ((std::bit_cast<std::uint64_t>(q) & 3) == 0 && q * kTwelfthInverse == v);
    if (productIsQ && sumError == 0) return static_cast<float>(s);

    const double m = std::bit_cast<double>((bits & ~kDroppedMask) | kMidpoint);
    const double a = self ? v : kLateralTop * v;
    const double b = self ? 0.0 : kLateralMiddle * v;
    const double c = self ? 0.0 : kLateralLow * v;
    const double u = n + a;
    const double aPart = u - n;
    const double e = (n - (u - aPart)) + (a - aPart);
    const double delta = (((u - m) + e) + b) + c;
    const double deltaMagnitude = delta < 0 ? -delta : delta;
    if (deltaMagnitude > kUndecided * (qMagnitude + magnitude)) {
      // Half the distance between the singles on either side of m: 2^28 units of s's last place.
      const double half =
          std::bit_cast<double>((bits & 0x7FF0000000000000ull) - (std::uint64_t{24} << 52));
      return static_cast<float>(delta > 0 ? m + half : m - half);
    }
  }
  return ExactCoupledSum(next, value, self);
}

// CoupledSum is one step of the competitive layer: next + coupling × value, where the coupling
// is the self coupling 1 (self) or the lateral coupling, the extended value nearest to -1/12.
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
#else
#define NELT_NATIVE_EXTENDED 0
inline float CoupledSum(float next, float value, bool self) {
  return PortableCoupledSum(next, value, self);
}
#endif

}  // namespace nelt
