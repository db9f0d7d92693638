// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/color.h"

namespace nelt::testing {

// Small hand-made BMP files for the cases the corpus does not pin down.
struct TBmpFixture {
  int width = 0;
  int height = 0;  // negative: top-down rows
  std::uint16_t bitsPerPixel = 8;
  std::uint32_t compression = 0;
  std::vector<TColor> palette;
  std::vector<std::uint8_t> pixelData;  // exactly as stored, rows padded by the caller
  // 40, or a larger Windows header (108, 124) whose further fields are all zero.
  std::uint32_t infoHeaderSize = 40;
  // Whether the header states how many colours the palette holds; many files state none.
  bool statesColorCount = true;

  // 14-byte file header, info header, palette, pixel data.
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out;
    auto u16 = [&](std::uint32_t v) {
      out.push_back(static_cast<std::uint8_t>(v));
      out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    const std::uint32_t offset =
        14 + infoHeaderSize + 4 * static_cast<std::uint32_t>(palette.size());
    out.push_back('B');
    out.push_back('M');
    u32(offset + static_cast<std::uint32_t>(pixelData.size()));
    u32(0);
    u32(offset);
    u32(infoHeaderSize);
    u32(static_cast<std::uint32_t>(width));
    u32(static_cast<std::uint32_t>(height));
    u16(1);
    u16(bitsPerPixel);
    u32(compression);
    u32(static_cast<std::uint32_t>(pixelData.size()));
    u32(2835);
    u32(2835);
    u32(statesColorCount ? static_cast<std::uint32_t>(palette.size()) : 0);
    u32(0);
    out.resize(14 + infoHeaderSize, 0);
    for (TColor c : palette) {
      out.push_back(BlueOf(c));
      out.push_back(GreenOf(c));
      out.push_back(RedOf(c));
      out.push_back(0);
    }
    out.insert(out.end(), pixelData.begin(), pixelData.end());
    return out;
  }
};

inline constexpr std::size_t kFixturePaletteOffset = 54;

}  // namespace nelt::testing
