// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/bmp/byte_source.h"
#include "core/color.h"

namespace nelt {

enum class BmpStatus {
  Ok,
  NotValid,   // not "BM", or headers or pixel data that no bitmap can have
  Truncated,  // the file ends before the data its headers announce
};

enum class BmpHeaderKind { Core, Os2v2, Windows };

enum BmpCompression : std::uint32_t {
  kBmpRgb = 0,
  kBmpRle8 = 1,
  kBmpRle4 = 2,
  kBmpBitfields = 3,  // on OS/2 2.x headers: Huffman 1D, which we do not read
  kBmpJpeg = 4,       // on OS/2 2.x headers: RLE24, which we do not read
  kBmpPng = 5,
  kBmpAlphaBitfields = 6,
};

// The first `size` colours are the file's; the others are black and name no colour: wherever a
// file's pixels could use one, every index is checked against the size.
struct TBmpPalette {
  std::array<TColor, 256> colors{};
  unsigned size = 0;
};

// What a file's headers say, checked: a size the format can state, a known bit depth and
// compression, bit fields that describe channels, a palette that is there.
struct TBmpHeaders {
  BmpHeaderKind kind = BmpHeaderKind::Windows;
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool topDown = false;
  unsigned bitsPerPixel = 0;
  std::uint32_t compression = kBmpRgb;
  std::uint32_t colorsUsed = 0;
  std::uint64_t tableOffset = 0;  // where bit fields or the palette may follow the header
  std::uint64_t pixelOffset = 0;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue, for 16 and 32 bits a pixel
  TBmpPalette palette;                   // for 8 bits a pixel and fewer

  bool RunLength() const { return compression == kBmpRle8 || compression == kBmpRle4; }
  // The bytes that hold a row's first `columns` pixels.
  std::uint64_t RowBytes(std::uint64_t columns) const { return (columns * bitsPerPixel + 7) / 8; }
  // The bytes of one stored row, padded to a whole number of 32-bit words.
  std::uint64_t Stride() const {
    return (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
  }
};

// Fields of a file, little-endian.
inline std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

// Reads and checks the file header, the info header, the bit fields and the palette, in the
// order they lie in the file. The file's first bytes are the first it asks for.
BmpStatus ReadBmpHeaders(TByteSource& file, TBmpHeaders& headers);

}  // namespace nelt
