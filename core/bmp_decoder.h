#pragma once

#include <cstdint>
#include <span>
#include "core/image.h"

namespace nelt {

enum class BmpStatus {
  Ok,
  NotValid,   // not "BM", or headers or pixel data that no bitmap can have
  Truncated,  // the file ends before the data its headers announce
};

// Claims beyond these are refused before anything is allocated.
inline constexpr std::int64_t kMaxBmpSide = std::int64_t{1} << 20;
inline constexpr std::int64_t kMaxBmpPixels = std::int64_t{1} << 28;
// A run-length stream encodes at most 255 pixels in 2 bytes; a claim of more pixels per byte
// of file than this cannot come from real data.
inline constexpr std::int64_t kMaxRlePixelsPerFileByte = 256;

// Decodes a whole BMP file held in memory: OS/2 and Windows headers up to V5; 1-, 2-, 4- and
// 8-bit palettes; 16- and 32-bit with default or explicit bit fields; 24-bit; RLE4 and RLE8.
// Colours become TColor; alpha is ignored. An empty file gives an empty image. On any status
// but Ok, image is left as it was.
BmpStatus DecodeBmp(std::span<const std::uint8_t> file, TImage& image);

}  // namespace nelt
