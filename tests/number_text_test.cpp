// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace nelt {
namespace {

// U+2212 and U+2009, spelled out so that the expected texts can be read.
const std::string kMinus = "\u2212", kThin = "\u2009";

std::string LibraryShortest(float value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

TEST(NumberText, RussianNotationKeepsTheDigits) {
  struct Case {
    const char* c;
    std::string russian;
  };
  const Case cases[] = {
      {"-48541.2", kMinus + "48" + kThin + "541,2"},
      {"83376.34", "83" + kThin + "376,34"},
      {"5000", "5000"},  // four digits stay together
      {"-4801.5", kMinus + "4801,5"},
      {"10000", "10" + kThin + "000"},
      {"1234567.125", "1" + kThin + "234" + kThin + "567,125"},
      {"-300000", kMinus + "300" + kThin + "000"},
      {"0", "0"},
      {"-0", kMinus + "0"},
      {"0.2", "0,2"},
      {"-1e-45", kMinus + "1e" + kMinus + "45"},
      {"1.5e+20", "1,5e20"},
      {"inf", "inf"},
      {"-nan", kMinus + "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(RussianNotation(c.c), c.russian) << c.c;
}

TEST(NumberText, ShortestPositionalReadsBackTheSameSingle) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {-48541.2f, "-48541.2"}, {300000.0f, "300000"}, {5000.0f, "5000"}, {0.0f, "0"},
      {1e-4f, "0.0001"},       {-1e-45f, "-1e-45"},   {1e21f, "1e+21"},  {0.1f, "0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortestPositional(c.value), c.text) << c.text;
  EXPECT_EQ(ShortestDecimal(300000.0f), "3e+05");  // what the command line prints
  const float awkward = std::nextafter(300000.0f, 0.0f);
  EXPECT_EQ(std::stof(ShortestPositional(awkward)), awkward);
}

// Halves below 10^4 are written without the general search: every one of them, and the
// values on either side of that range, as the C++ library writes them.
TEST(NumberText, ShortestDecimalOfHalvesIsTheLibrarys) {
  const auto library = LibraryShortest;
  for (int halves = -19999; halves <= 19999; ++halves) {
    const float value = 0.5f * static_cast<float>(halves);
    ASSERT_EQ(ShortestDecimal(value), library(value)) << halves;
  }
  const float others[] = {-0.0f,
                          10000.0f,
                          -10000.0f,
                          10000.5f,
                          std::nextafter(9999.5f, 0.0f),
                          0.25f,
                          1e-45f,
                          std::nextafter(0.5f, 1.0f)};
  for (float value : others) EXPECT_EQ(ShortestDecimal(value), library(value)) << value;
  EXPECT_EQ(ShortestDecimal(-0.0f), "-0");
  EXPECT_EQ(ShortestDecimal(-4801.5f), "-4801.5");
}

// Singles from 1 to 2^24 are written in integer arithmetic: those where its choices are close
// (a tie between two shortest decimals, a bound that reads back or not, a rounding up past the
// range, the exponent form), the ends of the range and every 4099th single across it, each
// with either sign, as the C++ library writes them. tests/proof/shortest_decimal_proof compares
// all of them.
TEST(NumberText, ShortestDecimalFrom1To2To24IsTheLibrarys) {
  const float edges[] = {
      1.0f,
      std::nextafter(1.0f, 2.0f),
      std::nextafter(1.0f, 0.0f),  // below the range
      257.0f / 256.0f,             // 1.0039062 and 1.0039063 as near: to even
      2.0f,
      std::nextafter(2.0f, 0.0f),
      8388608.0f,  // 2^23, whose neighbour below is nearer than the one above
      std::nextafter(8388608.0f, 0.0f),
      16777215.0f,  // the last single of the range
      16777216.0f,  // 2^24, beyond it
      100000.0f,    // "1e+05", shorter than the digits
      120000.0f,
      9999999.0f,
      10000000.0f,
      33804.656f,
      155.0267f,
      0.5f,
  };
  for (float value : edges)
    for (float sign : {1.0f, -1.0f}) {
      const float signedValue = sign * value;
      ASSERT_EQ(ShortestDecimal(signedValue), LibraryShortest(signedValue)) << signedValue;
    }
  constexpr std::uint32_t kFirst = 0x3F800000, kEnd = 0x4B800000, kEvery = 4099;  // 1, 2^24
  for (std::uint32_t bits = kFirst; bits < kEnd; bits += kEvery)
    for (std::uint32_t sign : {0u, 0x80000000u}) {
      const float value = std::bit_cast<float>(bits | sign);
      ASSERT_EQ(ShortestDecimal(value), LibraryShortest(value)) << value;
    }
}

TEST(NumberText, FixedDecimalRoundsToTheDigitsAsked) {
  EXPECT_EQ(FixedDecimal(-40000.0, 0), "-40000");
  EXPECT_EQ(FixedDecimal(0.6000000000000001, 1), "0.6");
  EXPECT_EQ(FixedDecimal(2.5, 0), "2");  // ties to even, as C does
}

}  // namespace
}  // namespace nelt
