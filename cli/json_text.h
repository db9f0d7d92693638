// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/number_text.h"

namespace nelt {

// Added to the end of `out`, so that a line of many of them is built in one string: a JSON
// string literal, quotes included, bytes that are not UTF-8 becoming U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

// The shortest decimal text that reads back to the same single value, written at `out`, which
// has room for kJsonNumberRoom characters: returns its end. Numbers, whose text has a bounded
// length, are written into a buffer first, so that a line's many of them are appended at once.
inline constexpr std::size_t kJsonNumberRoom = kShortestDecimalRoom;
char* WriteJsonNumber(float value, char* out);

}  // namespace nelt
