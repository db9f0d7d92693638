// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nelt {
namespace {

constexpr std::string_view kMinusSign = "\u2212";
constexpr std::string_view kThinSpace = "\u2009";
constexpr std::size_t kGroup = 3;
constexpr std::size_t kFewestDigitsGrouped = 5;
// Where positional notation stays short enough to read; C's own choice elsewhere.
constexpr float kPositionalLow = 1e-4f, kPositionalHigh = 1e21f;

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

}  // namespace

// The C++ library's shortest form: the fewest digits that read back to the value, the nearest
// of those, and whichever of positional and exponent form is shorter.
char* WriteShortestDecimal(float value, char* out) {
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
