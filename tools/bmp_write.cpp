// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/bmp_write.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace nelt {
namespace {

// Low byte first, whatever the host's byte order: 2835 (0x0B13) gives 0x13, 0x0B. Bits above the
// low 16 are dropped.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// The file header and a 40-byte info header for an uncompressed bottom-up image.
std::vector<std::uint8_t> Headers(const TImage& image, std::uint16_t bitsPerPixel,
                                  std::uint32_t paletteSize, std::uint32_t dataSize) {
  // Pixel data starts after both headers and the 4-byte palette entries: at 54 without a palette,
  // at 62 with two colours.
  const std::uint32_t offset = 14 + 40 + 4 * paletteSize;
  std::vector<std::uint8_t> out;
  // Room for the pixels too, so the encoders can append them without reallocation.
  out.reserve(offset + dataSize);
  out.push_back('B');
  out.push_back('M');
  // The size of the whole file, pixels included, so the caller must append exactly dataSize bytes
  // after these headers.
  PutU32(out, offset + dataSize);
  PutU32(out, 0);
  PutU32(out, offset);
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(image.Width));
  // A positive height marks the rows as bottom-up, which is why both encoders write the last row
  // first.
  PutU32(out, static_cast<std::uint32_t>(image.Height));
  PutU16(out, 1);  // planes
  PutU16(out, bitsPerPixel);
  PutU32(out, 0);  // uncompressed
  PutU32(out, dataSize);
  // In pixels per metre: 72 / 0.0254 is about 2835.
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, paletteSize);
  PutU32(out, 0);
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const TImage& image) {
  const std::uint32_t width = static_cast<std::uint32_t>(image.Width);
  const std::uint32_t height = static_cast<std::uint32_t>(image.Height);
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16, while width 100
  // needs exactly 300.
  const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> out = Headers(image, 24, 0, stride * height);
  for (std::uint32_t r = 0; r < height; ++r) {
    const std::uint32_t y = height - 1 - r;
    for (std::uint32_t x = 0; x < width; ++x) {
      const TColor c = image.Pixels[y * width + x];
      // BMP stores the channels as blue, green, red.
      out.push_back(BlueOf(c));
      out.push_back(GreenOf(c));
      out.push_back(RedOf(c));
    }
    for (std::uint32_t pad = width * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp1(const TImage& image) {
  const std::uint32_t width = static_cast<std::uint32_t>(image.Width);
  const std::uint32_t height = static_cast<std::uint32_t>(image.Height);
  // One bit per pixel, rounded up to whole 32-bit words: width 100 takes 4 words, 16 bytes.
  const std::uint32_t stride = (width + 31) / 32 * 4;
  std::vector<std::uint8_t> out = Headers(image, 1, 2, stride * height);
  // The order fixes what the bits mean: index 0 is white and 1 is black, matching the bits set
  // below.
  for (TColor c : {clWhite, clBlack}) {
    out.push_back(BlueOf(c));
    out.push_back(GreenOf(c));
    out.push_back(RedOf(c));
    out.push_back(0);
  }
  for (std::uint32_t r = 0; r < height; ++r) {
    const std::uint32_t y = height - 1 - r;
    // Starting from zero leaves white pixels and padding done; only black ones need a bit. The
    // leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
    std::vector<std::uint8_t> row(stride, 0);
    for (std::uint32_t x = 0; x < width; ++x)
      if (IsBlack(image.Pixels[y * width + x]))
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The name is UTF-8 on every system: taken as such, not in the ANSI code page Windows would
  // read a narrow name in.
  const std::u8string name(path.begin(), path.end());
  // A failed open leaves the stream in a failed state, so the check after the write reports it as
  // well.
  std::ofstream file(std::filesystem::path(name), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace nelt
