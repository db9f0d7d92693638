// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image_paths.h"

namespace nelt {

std::string PatternImagePath(std::string_view name) {
  std::string path = "Picture/";
  path += name;
  path += ".bmp";
  return path;
}

std::string ResultImagePath(int n) { return std::to_string(n) + ".bmp"; }

}  // namespace nelt
