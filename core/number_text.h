// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nelt {

// The shortest decimal text that reads back to the same single, as C writes it: "-48541.2",
// "5000", "1e+20". What the command line prints.
std::string ShortestDecimal(float value);
// The same text written at `out`, which has room for kShortestDecimalRoom characters (the text
// is 15 at most); returns its end.
inline constexpr std::size_t kShortestDecimalRoom = 16;
char* WriteShortestDecimal(float value, char* out);
// The same, never in exponent form where the value lies between 10^-4 and 10^21: "300000".
std::string ShortestPositional(float value);
// The value with `decimals` digits after the point, as C writes it: "-40000", "0.2".
std::string FixedDecimal(double value, int decimals);

// A number in C's notation ("-48541.2", "1.5e-07") as a Russian reader expects it: the minus
// sign U+2212, a decimal comma, and the digits before the comma in groups of three parted by
// thin spaces (U+2009) where there are five or more of them, as Russian typesetting does:
// "−48 541,2", "5000", "1,5e−07". The digits themselves are kept.
std::string RussianNotation(std::string_view number);

}  // namespace nelt
