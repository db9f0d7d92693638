// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace nelt {

// Added to the end of `out`, so that a line of many of them is built in one string: a JSON
// string literal, quotes included, bytes that are not UTF-8 becoming U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace nelt
