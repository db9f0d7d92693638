// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace nelt {

// "Picture/" + name + ".bmp": the reference images (names "0".."5") and the samples, whose
// name is the edit box's text exactly as typed.
inline std::string PatternImagePath(std::string_view name) {
  std::string path = "Picture/";
  path += name;
  path += ".bmp";
  return path;
}
// Decimal n + ".bmp", in the current directory itself: the picture shown for winner n.
inline std::string ResultImagePath(int n) { return std::to_string(n) + ".bmp"; }

}  // namespace nelt
