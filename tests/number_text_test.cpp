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

// What the command line prints for the network's values: the fewest digits that read back,
// in positional form unless the exponent form is shorter.
TEST(NumberText, ShortestDecimalIsTheFewestDigitsThatReadBack) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {-0.0f, "-0"},
      {-4801.5f, "-4801.5"},
      {5000.0f, "5000"},
      {33804.656f, "33804.656"},
      {100000.0f, "1e+05"},
      {120000.0f, "120000"},
      {16777215.0f, "16777215"},
      {1e-45f, "1e-45"},
      {-1e-45f, "-1e-45"},
      {0.1f, "0.1"},
      {0.0f, "0"},
      {182382.84f, "182382.84"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.text;
  const float awkward = std::nextafter(300000.0f, 0.0f);
  EXPECT_EQ(std::stof(ShortestDecimal(awkward)), awkward);
}

TEST(NumberText, FixedDecimalRoundsToTheDigitsAsked) {
  EXPECT_EQ(FixedDecimal(-40000.0, 0), "-40000");
  EXPECT_EQ(FixedDecimal(0.6000000000000001, 1), "0.6");
  EXPECT_EQ(FixedDecimal(2.5, 0), "2");  // ties to even, as C does
}

}  // namespace
}  // namespace nelt
