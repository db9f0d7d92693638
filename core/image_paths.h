// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace nelt {

// "Picture/" + name + ".bmp": the reference images (names "0".."5") and the samples, whose
// name is the edit box's text exactly as typed.
std::string PatternImagePath(std::string_view name);
// Decimal n + ".bmp", in the current directory itself: the picture shown for winner n.
std::string ResultImagePath(int n);

}  // namespace nelt
