// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include "core/canvas.h"
#include "core/image.h"

namespace nelt {

enum class BmpStatus {
  Ok,
  NotValid,   // not "BM", or headers or pixel data that no bitmap can have
  Truncated,  // the file ends before the data its headers announce
};

// Claims beyond these are refused before anything is allocated: no screen shows an image
// anywhere near this large.
inline constexpr std::int64_t kMaxBmpSide = std::int64_t{1} << 15;
inline constexpr std::int64_t kMaxBmpPixels = std::int64_t{1} << 26;
// What decoding may allocate for the pixels of a file of n bytes: kFreeDecodedBytes plus
// kDecodedBytesPerFileByte * n. Uncompressed data never comes near it (1 bit a pixel is 32
// bytes per byte); run-length data can claim far more than it holds and is refused beyond it.
inline constexpr std::uint64_t kFreeDecodedBytes = std::uint64_t{16} << 20;
inline constexpr std::uint64_t kDecodedBytesPerFileByte = 64;

// How many leading bytes BmpExtent needs to judge a file: the file header and the largest
// info header.
inline constexpr std::size_t kBmpHeadBytes = 14 + 124;

// Decodes a whole BMP file held in memory: OS/2 and Windows headers up to V5; 1-, 2-, 4- and
// 8-bit palettes; 16- and 32-bit with default or explicit bit fields; 24-bit; RLE4 and RLE8.
// Colours become TColor; alpha is ignored. An empty file gives an empty image. On any status
// but Ok, image is left as it was.
BmpStatus DecodeBmp(std::span<const std::uint8_t> file, TImage& image);

// Only which pixels of the top-left pattern block are black, as DecodeBmp's image read through
// its canvas would give them, with DecodeBmp's status for every file: what recognizing a file
// needs, without the colours or the rest of the image. On any status but Ok, bits is left as
// it was.
BmpStatus DecodeBmpBlackBits(std::span<const std::uint8_t> file, TPatternBits& bits);

// From the first bytes of a file (kBmpHeadBytes of them, or the whole file if shorter): Ok
// with the number of bytes the headers make use of, so that reading may stop there
// (kWholeFile for run-length data, which only its end-of-bitmap code ends); NotValid if these
// bytes already show it is no bitmap we decode; Truncated if they are too few to tell.
inline constexpr std::uint64_t kWholeFile = ~std::uint64_t{0};
BmpStatus BmpExtent(std::span<const std::uint8_t> head, std::uint64_t& extent);

}  // namespace nelt
