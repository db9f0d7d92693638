// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the corpus leaves open: orientation, the limits on what a header may claim, and
// streams that try to write outside the image or reference colours that are not there.
#include "core/bmp_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/bmp_fixture.h"

namespace nelt::testing {
namespace {

constexpr TColor kRed = RgbColor(255, 0, 0);
constexpr TColor kGreen = RgbColor(0, 255, 0);

// 2 x 2, 8-bit: the first stored row is the bottom one unless the height is negative.
TBmpFixture TwoByTwo(int height) {
  TBmpFixture f;
  f.width = 2;
  f.height = height;
  f.palette = {clWhite, clBlack, kRed, kGreen};
  f.pixelData = {1, 2, 0, 0, 3, 0, 0, 0};  // rows of 2 pixels padded to 4 bytes
  return f;
}

TEST(BmpDecoder, BottomUpAndTopDownRowsGiveATopLeftOrigin) {
  TImage bottomUp, topDown;
  ASSERT_EQ(DecodeBmp(TwoByTwo(2).Bytes(), bottomUp), BmpStatus::Ok);
  ASSERT_EQ(DecodeBmp(TwoByTwo(-2).Bytes(), topDown), BmpStatus::Ok);
  EXPECT_EQ(bottomUp.Pixels, (std::vector<TColor>{kGreen, clWhite, clBlack, kRed}));
  EXPECT_EQ(topDown.Pixels, (std::vector<TColor>{clBlack, kRed, kGreen, clWhite}));
}

TEST(BmpDecoder, RefusesWhatNoRealFileCanHold) {
  struct Case {
    std::string name;
    TBmpFixture fixture;
    BmpStatus status;
  };
  TBmpFixture big24 = TwoByTwo(2);
  big24.bitsPerPixel = 24;
  big24.palette.clear();
  big24.width = 4000;
  big24.height = 4000;
  TBmpFixture huge24 = big24;
  huge24.width = 16000;
  huge24.height = 16000;
  TBmpFixture hugeRle = TwoByTwo(2);
  hugeRle.compression = 1;
  hugeRle.width = 20000;
  hugeRle.height = 20000;
  hugeRle.pixelData = {0, 1};             // end of bitmap at once
  TBmpFixture rleBeyondBudget = hugeRle;  // 64 MiB of pixels from a file of a few bytes
  rleBeyondBudget.width = 4096;
  rleBeyondBudget.height = 4096;
  TBmpFixture absurd = huge24;
  absurd.width = 2000000;
  absurd.height = 1;
  TBmpFixture badIndex = TwoByTwo(2);
  badIndex.pixelData[1] = 4;  // the palette has 4 entries
  TBmpFixture rleTopDown = hugeRle;
  rleTopDown.width = 2;
  rleTopDown.height = -2;
  TBmpFixture oddDepth = TwoByTwo(2);
  oddDepth.bitsPerPixel = 3;
  TBmpFixture rleBadIndex = TwoByTwo(2);
  rleBadIndex.compression = 1;
  rleBadIndex.pixelData = {2, 4, 0, 1};  // a run of index 4
  TBmpFixture rleAbsoluteBadIndex = rleBadIndex;
  rleAbsoluteBadIndex.pixelData = {0, 3, 1, 2, 9, 0, 0, 1};

  const Case cases[] = {
      {"24-bit 4000 x 4000 in a few bytes", big24, BmpStatus::Truncated},
      {"16000 x 16000, far beyond any screen", huge24, BmpStatus::NotValid},
      {"RLE 20000 x 20000 in a few bytes", hugeRle, BmpStatus::NotValid},
      {"RLE 4096 x 4096 in a few bytes", rleBeyondBudget, BmpStatus::NotValid},
      {"2,000,000 pixels wide", absurd, BmpStatus::NotValid},
      {"index beyond the palette", badIndex, BmpStatus::NotValid},
      {"top-down RLE", rleTopDown, BmpStatus::NotValid},
      {"3 bits per pixel", oddDepth, BmpStatus::NotValid},
      {"RLE run of an index beyond the palette", rleBadIndex, BmpStatus::NotValid},
      {"RLE absolute index beyond the palette", rleAbsoluteBadIndex, BmpStatus::NotValid},
  };
  for (const Case& c : cases) {
    TImage image;
    EXPECT_EQ(DecodeBmp(c.fixture.Bytes(), image), c.status) << c.name;
    EXPECT_TRUE(image.Pixels.empty()) << c.name;
  }
}

TEST(BmpDecoder, Rle8StreamsStayInsideTheImage) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> stream;
    BmpStatus status;
  };
  const Case cases[] = {
      {"run, end of line, run, end", {2, 1, 0, 0, 1, 2, 0, 1}, BmpStatus::Ok},
      {"run longer than the row", {3, 1, 0, 1}, BmpStatus::NotValid},
      {"absolute block longer than the row", {0, 3, 1, 1, 1, 0, 0, 1}, BmpStatus::NotValid},
      {"delta onto the right edge", {0, 2, 2, 0, 0, 1}, BmpStatus::Ok},
      {"delta onto the top", {0, 2, 0, 2, 0, 1}, BmpStatus::Ok},
      {"delta beyond the right edge", {0, 2, 3, 0, 0, 1}, BmpStatus::NotValid},
      {"delta beyond the top", {0, 2, 0, 3, 0, 1}, BmpStatus::NotValid},
      {"a run above the last row", {0, 0, 0, 0, 1, 1, 0, 1}, BmpStatus::NotValid},
      {"stream without an end", {2, 1, 0, 0}, BmpStatus::Truncated},
      {"delta cut short", {0, 2, 1}, BmpStatus::Truncated},
      {"absolute block cut short", {0, 4, 1, 1}, BmpStatus::Truncated},
  };
  for (const Case& c : cases) {
    TBmpFixture f = TwoByTwo(2);
    f.compression = 1;
    f.pixelData = c.stream;
    TImage image;
    EXPECT_EQ(DecodeBmp(f.Bytes(), image), c.status) << c.name;
  }
}

TEST(BmpDecoder, RleSkippedPixelsTakePaletteEntryZero) {
  TBmpFixture f = TwoByTwo(2);
  f.compression = 1;
  f.pixelData = {0, 2, 1, 1, 1, 3, 0, 1};  // skip to (1, row 1), one pixel of index 3
  TImage image;
  ASSERT_EQ(DecodeBmp(f.Bytes(), image), BmpStatus::Ok);
  EXPECT_EQ(image.Pixels, (std::vector<TColor>{clWhite, kGreen, clWhite, clWhite}));
}

TEST(BmpDecoder, Rle4AlternatesNibbles) {
  TBmpFixture f = TwoByTwo(1);
  f.width = 5;
  f.bitsPerPixel = 4;
  f.compression = 2;
  f.pixelData = {5, 0x12, 0, 1};
  TImage image;
  ASSERT_EQ(DecodeBmp(f.Bytes(), image), BmpStatus::Ok);
  EXPECT_EQ(image.Pixels, (std::vector<TColor>{clBlack, kRed, clBlack, kRed, clBlack}));
}

// Packed rows of every width: an index the palette lacks makes the file invalid, one it has
// gives its colour.
TEST(BmpDecoder, PackedIndexesStayInsideThePalette) {
  struct Case {
    std::uint16_t bits;
    std::uint8_t firstByte;  // the top row's first pixels, leftmost in the high bits
    TColor expected;         // of pixel 0, or nothing for an invalid file
    BmpStatus status;
  };
  const Case cases[] = {
      {1, 0x80, clBlack, BmpStatus::Ok},       {1, 0x40, clWhite, BmpStatus::Ok},
      {2, 0x40, clBlack, BmpStatus::Ok},       {2, 0x30, clWhite, BmpStatus::NotValid},
      {4, 0x10, clBlack, BmpStatus::Ok},       {4, 0x02, clWhite, BmpStatus::NotValid},
      {2, 0xC0, clWhite, BmpStatus::NotValid}, {4, 0x20, clWhite, BmpStatus::NotValid},
  };
  for (const Case& c : cases) {
    TBmpFixture f;
    f.width = 2;
    f.height = -1;
    f.bitsPerPixel = c.bits;
    f.palette = {clWhite, clBlack};  // two entries only
    f.pixelData = {c.firstByte, 0, 0, 0};
    TImage image;
    const std::string name = std::to_string(c.bits) + " bits, byte " + std::to_string(c.firstByte);
    ASSERT_EQ(DecodeBmp(f.Bytes(), image), c.status) << name;
    if (c.status == BmpStatus::Ok) {
      EXPECT_EQ(image.Pixels[0], c.expected) << name;
    }
  }
}

// The Windows headers of 52 and 56 bytes carry the bit fields' masks in the header itself (the
// 56-byte one an alpha mask too, which is ignored): the masks, not the defaults, place the
// colours.
TEST(BmpDecoder, MasksInTheHeaderPlaceTheColours) {
  for (const std::uint32_t header : {52u, 56u}) {
    TBmpFixture f;
    f.width = 2;
    f.height = 1;
    f.bitsPerPixel = 32;
    f.compression = 3;  // bit fields
    // Red in the second byte, green in the third, blue in the fourth, alpha in the first.
    f.pixelData = {0x7F, 0x10, 0x20, 0x30, /* white: */ 0x00, 0xFF, 0xFF, 0xFF};
    f.infoHeaderSize = header;
    std::vector<std::uint8_t> bytes = f.Bytes();
    const std::uint32_t masks[] = {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF};
    for (std::size_t m = 0; m < (header - 40) / 4; ++m)
      for (int b = 0; b < 4; ++b)
        bytes[14 + 40 + 4 * m + b] = static_cast<std::uint8_t>(masks[m] >> (8 * b));
    TImage image;
    ASSERT_EQ(DecodeBmp(bytes, image), BmpStatus::Ok) << header;
    EXPECT_EQ(image.Pixels, (std::vector<TColor>{RgbColor(0x10, 0x20, 0x30), clWhite})) << header;
  }
}

// What the file reader may stop at: the headers judged from the first bytes.
TEST(BmpDecoder, ExtentFollowsTheHeaders) {
  TBmpFixture rle = TwoByTwo(2);
  rle.compression = 1;
  rle.pixelData = {0, 1};
  std::vector<std::uint8_t> notBm = TwoByTwo(2).Bytes();
  notBm[1] = 'X';
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    BmpStatus status;
    std::uint64_t extent;
  };
  const std::uint64_t dataStart = 14 + 40 + 4 * 4;
  const Case cases[] = {
      {"2 x 2 8-bit: two padded rows", TwoByTwo(2).Bytes(), BmpStatus::Ok, dataStart + 8},
      // Only its end-of-bitmap code ends a run-length stream, after any number of codes.
      {"run-length: the whole file", rle.Bytes(), BmpStatus::Ok, kWholeFile},
      {"not BM", notBm, BmpStatus::NotValid, 0},
      {"zeros, as a device gives", std::vector<std::uint8_t>(kBmpHeadBytes, 0), BmpStatus::NotValid,
       0},
      {"the file header alone",
       [] {
         auto b = TwoByTwo(2).Bytes();
         return std::vector<std::uint8_t>(b.begin(), b.begin() + 20);
       }(),
       BmpStatus::Truncated, 0},
  };
  for (const Case& c : cases) {
    std::uint64_t extent = 0;
    EXPECT_EQ(BmpExtent(c.bytes, extent), c.status) << c.name;
    if (c.status == BmpStatus::Ok) {
      EXPECT_EQ(extent, c.extent) << c.name;
    }
  }
}

// Each limit at its boundary: the largest claim accepted and the smallest refused, for each
// side and for the pixel count. Headers alone are judged; the side rows are decoded too.
TEST(BmpDecoder, LimitsHoldAtTheirBoundaries) {
  struct Case {
    std::int64_t width, height;
    BmpStatus status;
  };
  // The limits the README promises, spelled out rather than taken from the code.
  const std::int64_t side = 32768, square = 8192;  // 8192 squared: 2^26 pixels
  const Case cases[] = {
      {side, 1, BmpStatus::Ok},        {side + 1, 1, BmpStatus::NotValid},
      {1, side, BmpStatus::Ok},        {1, side + 1, BmpStatus::NotValid},
      {1, -side, BmpStatus::Ok},       {1, -(side + 1), BmpStatus::NotValid},
      {square, square, BmpStatus::Ok}, {square, square + 1, BmpStatus::NotValid},
  };
  for (const Case& c : cases) {
    TBmpFixture f;
    f.width = static_cast<int>(c.width);
    f.height = static_cast<int>(c.height);
    f.bitsPerPixel = 1;
    f.palette = {clWhite, clBlack};
    const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height);
    std::uint64_t extent = 0;
    EXPECT_EQ(BmpExtent(f.Bytes(), extent), c.status) << name;
    if (c.status != BmpStatus::Ok || std::abs(c.height) * c.width > side) continue;
    const std::int64_t stride = (c.width + 31) / 32 * 4;
    f.pixelData.assign(static_cast<std::size_t>(stride * std::abs(c.height)), 0);
    TImage image;
    EXPECT_EQ(DecodeBmp(f.Bytes(), image), BmpStatus::Ok) << name;
    EXPECT_EQ(image.Pixels.size(), static_cast<std::size_t>(side)) << name;
  }
}

TEST(BmpDecoder, EmptyFileIsAnEmptyImage) {
  TImage image{3, 3, std::vector<TColor>(9, kRed)};
  EXPECT_EQ(DecodeBmp({}, image), BmpStatus::Ok);
  EXPECT_EQ(image.Width, 0);
  EXPECT_EQ(image.Height, 0);
  EXPECT_TRUE(image.Pixels.empty());
}

}  // namespace
}  // namespace nelt::testing
