// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern block's black bits, decoded from the block's rows alone, against the whole image
// decoded and read through its canvas: every size around the block's edges and the 64-pixel
// words, both row orders, the packed and 24-bit rows with their last bytes at the file's end,
// and the files that only the pixels outside the block make invalid or short.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/bmp/bmp_decoder.h"
#include "tests/bmp_fixture.h"
#include "tests/bmp_in_memory.h"
#include "tests/test_canvas.h"

namespace nelt::testing {
namespace {

struct TFormat {
  const char* name;
  std::uint16_t bitsPerPixel;
  std::vector<TColor> palette;  // empty for 24-bit
};

const TFormat kFormats[] = {
    {"1-bit, 1 black", 1, {clWhite, clBlack}},
    {"1-bit, 0 black", 1, {clBlack, clWhite}},
    {"1-bit, both black", 1, {clBlack, clBlack}},
    {"1-bit, neither black", 1, {0x00000001, clWhite}},
    {"2-bit", 2, {clBlack, 0x00000100, clWhite}},
    {"4-bit", 4, {clWhite, clBlack, 0x00010000, clBlack, 0x00808080}},
    {"8-bit", 8, std::vector<TColor>(256, 0x00000100)},
    {"24-bit", 24, {}},
};

// A file of the format with random pixels: indices within its palette, or colours of which
// many are black and many nearly so.
TBmpFixture RandomImage(const TFormat& format, int width, int height, std::mt19937& random) {
  TBmpFixture f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = format.bitsPerPixel;
  f.palette = format.palette;
  if (format.bitsPerPixel == 8) f.palette[7] = f.palette[200] = clBlack;
  const int rows = height < 0 ? -height : height;
  const std::size_t stride = (static_cast<std::size_t>(width) * format.bitsPerPixel + 31) / 32 * 4;
  f.pixelData.assign(stride * rows, 0);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int r = 0; r < rows; ++r) {
    std::uint8_t* row = &f.pixelData[r * stride];
    for (int x = 0; x < width; ++x) {
      if (format.bitsPerPixel == 24) {
        static constexpr std::uint8_t kShades[][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
        const int shade = byte(random) % 5;
        for (int c = 0; c < 3; ++c)
          row[3 * x + c] = shade < 4 ? kShades[shade][c] : static_cast<std::uint8_t>(byte(random));
      } else {
        const unsigned index =
            static_cast<unsigned>(byte(random)) % static_cast<unsigned>(format.palette.size());
        const unsigned bit = static_cast<unsigned>(x) * format.bitsPerPixel;
        row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - format.bitsPerPixel - bit % 8));
      }
    }
  }
  return f;
}

TEST(BlackBits, MatchTheWholeImageAtEverySizeAroundTheBlock) {
  std::mt19937 random(17);
  for (const TFormat& format : kFormats)
    for (int width : {1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 99, 100, 101, 150})
      for (int height : {1, 99, 100, 101, 130, -1, -100, -130}) {
        const std::vector<std::uint8_t> written =
            RandomImage(format, width, height, random).Bytes();
        // As written, and without the last row's padding, where reading whole words would
        // reach past the end of the file.
        const std::size_t rowBytes =
            (static_cast<std::size_t>(width) * format.bitsPerPixel + 7) / 8;
        const std::size_t padding = (rowBytes + 3) / 4 * 4 - rowBytes;
        std::vector<std::vector<std::uint8_t>> files{written};
        if (padding > 0) files.emplace_back(written.begin(), written.end() - padding);
        for (const std::vector<std::uint8_t>& file : files) {
          TImage whole;
          ASSERT_EQ(DecodeWhole(file, whole), BmpStatus::Ok);
          TPatternBits bits{};
          ASSERT_EQ(DecodeBlackBits(file, bits), BmpStatus::Ok);
          EXPECT_EQ(bits, BlackBitsThroughCanvas(whole))
              << format.name << ", " << width << " x " << height << ", " << file.size() << " bytes";
        }
      }
}

// What makes a file invalid or short outside the block makes it so decoded to bits as well.
TEST(BlackBits, FailWhereTheWholeImageFails) {
  struct TCase {
    const char* name;
    int height;            // of a 130-pixel-wide 1-bit image whose palette has one entry
    int badX, badY;        // a pixel set to the missing index 1, or -1
    std::size_t cutBytes;  // taken off the last row's pixels, once its padding is gone
    BmpStatus status;
  } cases[] = {
      {"no index past the palette", 130, -1, -1, 0, BmpStatus::Ok},
      {"an index past the palette right of the block", 130, 120, 5, 0, BmpStatus::NotValid},
      {"an index past the palette below the block", 130, 3, 110, 0, BmpStatus::NotValid},
      {"below the block, in a top-down file", -130, 3, 110, 0, BmpStatus::NotValid},
      {"inside the block", 130, 99, 99, 0, BmpStatus::NotValid},
      {"the top-down file's last row cut short", -130, -1, -1, 2, BmpStatus::Truncated},
      {"the bottom-up file's top row cut short", 130, -1, -1, 2, BmpStatus::Truncated},
  };
  for (const TCase& c : cases) {
    TBmpFixture f;
    f.width = 130;
    f.height = c.height;
    f.bitsPerPixel = 1;
    f.palette = {clBlack};
    const std::size_t rowBytes = 17, stride = 20;
    f.pixelData.assign(stride * 130, 0);
    if (c.badX >= 0) {
      const int r = c.height < 0 ? c.badY : 129 - c.badY;
      f.pixelData[r * stride + c.badX / 8] = static_cast<std::uint8_t>(0x80 >> (c.badX % 8));
    }
    std::vector<std::uint8_t> file = f.Bytes();
    if (c.cutBytes > 0) file.resize(file.size() - (stride - rowBytes) - c.cutBytes);
    TImage whole;
    EXPECT_EQ(DecodeWhole(file, whole), c.status) << c.name;
    TPatternBits bits{};
    EXPECT_EQ(DecodeBlackBits(file, bits), c.status) << c.name;
    if (c.status == BmpStatus::Ok) {
      EXPECT_EQ(bits, BlackBitsThroughCanvas(whole)) << c.name;
    }
  }
}

}  // namespace
}  // namespace nelt::testing
