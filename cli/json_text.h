// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace nelt {

// A JSON string literal, quotes included. Bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);
// The shortest decimal text that reads back to the same single value.
std::string JsonNumber(float value);

// The same, added to the end of `out`: a line of many of them built in one string.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, float value);

}  // namespace nelt
