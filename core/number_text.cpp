// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace nelt {
namespace {

constexpr std::string_view kMinusSign = "\u2212";
constexpr std::string_view kThinSpace = "\u2009";
constexpr std::size_t kGroup = 3;
constexpr std::size_t kFewestDigitsGrouped = 5;
// Where positional notation stays short enough to read; C's own choice elsewhere.
constexpr float kPositionalLow = 1e-4f, kPositionalHigh = 1e21f;
constexpr float kHalvesBelow = 1e4f;

// The digits of an integer part, grouped when there are enough of them.
std::string GroupedDigits(std::string_view digits) {
  if (digits.size() < kFewestDigitsGrouped) return std::string(digits);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % kGroup == 0) grouped += kThinSpace;
    grouped += digits[i];
  }
  return grouped;
}

// ---- Writing a decimal: its digits made in a register and stored eight at a time, with no
// branch on them.

constexpr int kMostDigits = 9;  // of any significand written here: singles need no more
constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int kWordDigits = 8;
static_assert(kMostDigits == kWordDigits + 1, "a ninth digit on its own, eight in a word");
static_assert(kShortestDecimalRoom >= 1 + 1 + kWordDigits + 1 + kWordDigits);

// The number of decimal digits of x, 0 having one: the number of bits times log10 2 is that
// or one less.
int DigitCount(std::uint64_t x) {
  x = std::max<std::uint64_t>(x, 1);
  const int guess = (static_cast<int>(std::bit_width(x)) * 1233) >> 12;
  return guess + (x >= kPowersOfTen[guess] ? 1 : 0);
}

// The eight digits of x < 10^8, leading zeros included, as characters in the bytes of a word,
// the first in the lowest byte. The word's lanes are halved twice, each time dividing every
// lane at once by a multiply and a shift that are exact for what a lane holds: y / 100 is
// (y * 5243) >> 19 for y < 10^4, z / 10 is (z * 103) >> 10 for z < 100, and no product reaches
// the next lane.
std::uint64_t EightDigits(std::uint32_t x) {
  const std::uint64_t fours = (x / 10000) | (std::uint64_t{x % 10000} << 32);  // 32-bit lanes
  const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F'0000007F;
  const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);  // 16-bit lanes
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F'000F000F;
  const std::uint64_t ones = tens | ((twos - tens * 10) << 8);  // 8-bit lanes
  return ones + 0x30303030'30303030;                            // '0' in each
}

// The bytes of `word` at `out`, the lowest first: one store where the machine is little-endian.
void StoreEightChars(std::uint64_t word, char* out) {
  for (int i = 0; i < kWordDigits; ++i) out[i] = static_cast<char>(word >> (8 * i));
}

// significand * 10^exponent, significand < 10^9 and exponent > -9, in positional form:
// "33804.656", "2959", "0.5". Writes up to 19 characters; returns the end of the number.
char* WritePositional(std::uint64_t significand, int exponent, char* out) {
  // The leading zeros of "0.5" come with the digits.
  int count = std::max(DigitCount(significand), 1 - exponent);
  int before = count + exponent;  // digits before the point
  const auto x = static_cast<std::uint32_t>(significand);
  // A ninth digit on its own, and then the other eight.
  const bool ninth = count > kWordDigits;
  *out = static_cast<char>('0' + x / kPowersOfTen[kWordDigits]);
  out += ninth ? 1 : 0;
  before -= ninth ? 1 : 0;
  count -= ninth ? 1 : 0;
  const std::uint64_t digits =
      EightDigits(static_cast<std::uint32_t>(x % kPowersOfTen[kWordDigits])) >>
      (8 * (kWordDigits - count));
  StoreEightChars(digits, out);
  out[before] = '.';
  StoreEightChars(before < kWordDigits ? digits >> (8 * before) : 0, out + before + 1);
  return out + count + (exponent < 0 ? 1 : 0);
}

// A multiple of one half of magnitude below 10^4 (every similarity score is one) is exact in a
// single and in a decimal with at most one digit after the point, while its neighbours lie
// within 2^-10 of it. So the shortest text that reads back to it is that decimal: its integer
// part, and ".5" where it has a half; the exponent form, five characters at least against four
// digits at most before the point, is never shorter. Written directly, with no search.
bool WriteHalves(float value, char*& out) {
  if (!(std::fabs(value) < kHalvesBelow)) return false;
  const float twice = 2.0f * value;
  const auto halves = static_cast<std::int32_t>(twice);
  if (static_cast<float>(halves) != twice) return false;
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  const auto magnitude = static_cast<std::uint64_t>(halves < 0 ? -halves : halves);
  const bool half = magnitude % 2 != 0;  // then 5 * magnitude tenths
  out = WritePositional(half ? 5 * magnitude : magnitude / 2, half ? -1 : 0, out);
  return true;
}

// ---- Singles from 1 to 2^24, nearly every output of the network, in integer arithmetic.
//
// Such a single is m / 2^f, its significand m of 24 bits (2^23 <= m < 2^24), 0 <= f <= 23. The
// decimals that read back as it are those strictly between the midpoints to its neighbours,
// 2^-(f+1) away (the one below 2^-(f+2) away where m = 2^23, whose neighbour below lies in the
// binade below), and the midpoints themselves where m is even, as reading rounds ties to the
// even significand. In quarters of 2^-f the value and those midpoints are integers; multiplied
// by 10^e, e = floor(f log10 2) + 3 <= 9, they stay below 2^57, and the interval between the
// midpoints is at least 75 units of 10^-e wide.
//
// Its decimals with the fewest digits, d * 10^(k-e), are then the d from ceil(low / 10^k) to
// floor(high / 10^k), low and high the least and greatest integers in the interval counted in
// units of 10^-e: dividing both by ten as long as that range keeps a d finds them (k >= 1, as
// 75 units hold a multiple of ten). Of those d, the value's own quotient by 10^k rounded to the
// nearest, ties to even, or the nearest end of the range where it falls outside (only below,
// as the interval reaches no less far above the value than below): the decimal nearest the
// value, as the C++ library picks it. The notation is then the library's: whichever of
// positional and exponent form is shorter, positional where both are as long. With digits after
// the point, at least two digits and so at least five characters more in exponent form, it is
// always positional.
constexpr int kStoredSignificandBits = 23;
constexpr std::uint32_t kImpliedBit = std::uint32_t{1} << kStoredSignificandBits;
constexpr std::uint32_t kExponentMask = 0xFF;
constexpr std::uint32_t kBiasedExponentOfOne = 127;
constexpr std::uint32_t kBiasedExponentOf2To24 = kBiasedExponentOfOne + 24;
constexpr int kExtraDigits = 3;
// floor(n log10 2) for the n here, as 78913 / 2^18 approximates log10 2 closely enough.
constexpr int FloorLog10Pow2(int n) { return (n * 78913) >> 18; }
static_assert(FloorLog10Pow2(23) + kExtraDigits < std::size(kPowersOfTen));

constexpr std::uint64_t CeilShifted(std::uint64_t value, int shift) {
  return (value >> shift) + ((value & ((std::uint64_t{1} << shift) - 1)) != 0 ? 1 : 0);
}

// significand * 10^exponent, exponent >= 0, below 2^24: whole, or in exponent form where that
// is shorter ("1e+05", "1.2e+07"). Rare among the network's outputs, so written plainly.
char* WriteWhole(std::uint64_t significand, int exponent, char* out) {
  const int count = DigitCount(significand);
  const int exponentLength = count + (count > 1 ? 1 : 0) + 4;  // "d.ddde+XX"
  if (count + exponent <= exponentLength)
    return WritePositional(significand * kPowersOfTen[exponent], 0, out);
  char* const digits = out + 1;  // the first digit is moved before the point
  WritePositional(significand, 0, digits);
  out[0] = digits[0];
  out[1] = '.';
  out += count > 1 ? count + 1 : 1;
  const int power = count - 1 + exponent;
  out = std::copy_n("e+", 2, out);
  *out++ = static_cast<char>('0' + power / 10);
  *out++ = static_cast<char>('0' + power % 10);
  return out;
}

bool WriteFrom1To2To24(float value, char*& out) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased = (bits >> kStoredSignificandBits) & kExponentMask;
  if (biased < kBiasedExponentOfOne || biased >= kBiasedExponentOf2To24) return false;
  const std::uint64_t m = (bits & (kImpliedBit - 1)) | kImpliedBit;
  const int f = static_cast<int>(kBiasedExponentOfOne + kStoredSignificandBits - biased);
  const int shift = f + 2;  // quarters of 2^-f
  const int e = FloorLog10Pow2(f) + kExtraDigits;
  const std::uint64_t scale = kPowersOfTen[e];
  const std::uint64_t valueScaled = 4 * m * scale;
  const std::uint64_t lowScaled = (4 * m - (m == kImpliedBit ? 1 : 2)) * scale;
  const std::uint64_t highScaled = (4 * m + 2) * scale;
  // The integers in it: from ceil(low), or floor(low) + 1 where the midpoint does not read
  // back, to floor(high), or ceil(high) - 1.
  const std::uint64_t midpointLeftOut = m % 2 == 0 ? 0 : 1;
  std::uint64_t low = CeilShifted(lowScaled + midpointLeftOut, shift);
  std::uint64_t high = (highScaled - midpointLeftOut) >> shift;
  std::uint64_t quotient = valueScaled >> shift;
  bool restIsZero = (valueScaled & ((std::uint64_t{1} << shift) - 1)) == 0;
  std::uint64_t lastDigit = 0;  // of those divided away; restIsZero for those below it
  int exponent = -e;
  while ((low + 9) / 10 <= high / 10) {
    low = (low + 9) / 10;
    high /= 10;
    restIsZero = restIsZero && lastDigit == 0;
    lastDigit = quotient % 10;
    quotient /= 10;
    ++exponent;
  }
  const bool up = lastDigit > 5 || (lastDigit == 5 && (!restIsZero || quotient % 2 != 0));
  const std::uint64_t rounded = std::clamp(quotient + (up ? 1 : 0), low, high);
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  out = exponent < 0 ? WritePositional(rounded, exponent, out) : WriteWhole(rounded, exponent, out);
  return true;
}

}  // namespace

char* WriteShortestDecimal(float value, char* out) {
  if (WriteHalves(value, out) || WriteFrom1To2To24(value, out)) return out;
  return std::to_chars(out, out + kShortestDecimalRoom, value).ptr;
}

std::string ShortestDecimal(float value) {
  char buffer[kShortestDecimalRoom];
  return std::string(buffer, WriteShortestDecimal(value, buffer));
}

std::string ShortestPositional(float value) {
  const float magnitude = std::fabs(value);
  if (!(magnitude == 0 || (magnitude >= kPositionalLow && magnitude < kPositionalHigh)))
    return ShortestDecimal(value);
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string FixedDecimal(double value, int decimals) {
  char buffer[400];  // the longest fixed double
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string RussianNotation(std::string_view number) {
  std::string text;
  std::size_t i = 0;
  const auto sign = [&] {
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) {
      if (number[i] == '-') text += kMinusSign;
      ++i;
    }
  };
  const auto digitsEnd = [&](std::size_t from) {
    while (from < number.size() && number[from] >= '0' && number[from] <= '9') ++from;
    return from;
  };
  sign();
  const std::size_t integerEnd = digitsEnd(i);
  text += GroupedDigits(number.substr(i, integerEnd - i));
  i = integerEnd;
  if (i < number.size() && number[i] == '.') {
    text += ',';
    const std::size_t fractionEnd = digitsEnd(++i);
    text += number.substr(i, fractionEnd - i);
    i = fractionEnd;
  }
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    text += 'e';
    ++i;
    sign();
  }
  text += number.substr(i);  // the exponent's digits, or "inf" and "nan" as they are
  return text;
}

}  // namespace nelt
