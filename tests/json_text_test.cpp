// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nelt {
namespace {

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

std::string JsonNumber(float value) {
  char buffer[kJsonNumberRoom];
  return std::string(buffer, WriteJsonNumber(value, buffer));
}

TEST(JsonText, StringsAreEscapedAsJsonRequires) {
  struct Case {
    std::string text, json;
  };
  const Case cases[] = {
      {"Picture/1.bmp", "\"Picture/1.bmp\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"a\nb\tc\r\b\f", "\"a\\nb\\tc\\r\\b\\f\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"образ €𝄞", "\"образ €𝄞\""},  // valid UTF-8 passes through
      {"\xff"
       "a\xc3",
       "\"\\ufffda\\ufffd\""},  // stray and cut-short bytes
      {"\xc0\xaf \xed\xa0\x80", "\"\\ufffd\\ufffd \\ufffd\\ufffd\\ufffd\""},  // overlong, surrogate
      // Four bytes reach U+10FFFF and no further: above it, and from the lead bytes F5 to FF
      // on, every byte is a stray one.
      {"\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},
      {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"\xf5\x80\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"\xf7\xbf\xbf\xbf", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"\xf8\x88\x80\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"\xfe\xffz", "\"\\ufffd\\ufffdz\""},
      {"\xf0\x8f\xbf\xbf", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},  // overlong
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

TEST(JsonText, NumbersAreShortestRoundTrip) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {5000.0f, "5000"}, {-4801.5f, "-4801.5"},     {0.0f, "0"},
      {0.1f, "0.1"},     {182382.84f, "182382.84"}, {-1e-45f, "-1e-45"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonNumber(c.value), c.text);
  const float awkward = std::nextafter(300000.0f, 0.0f);
  EXPECT_EQ(std::stof(JsonNumber(awkward)), awkward);
}

}  // namespace
}  // namespace nelt
