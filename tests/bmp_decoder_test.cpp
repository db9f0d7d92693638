// What the corpus leaves open: orientation, the limits on what a header may claim, and
// streams that try to write outside the image or reference colours that are not there.
#include "core/bmp_decoder.h"

#include <gtest/gtest.h>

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
  TBmpFixture huge24 = TwoByTwo(2);
  huge24.bitsPerPixel = 24;
  huge24.palette.clear();
  huge24.width = 16000;
  huge24.height = 16000;
  TBmpFixture hugeRle = TwoByTwo(2);
  hugeRle.compression = 1;
  hugeRle.width = 20000;
  hugeRle.height = 20000;
  hugeRle.pixelData = {0, 1};  // end of bitmap at once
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

  const Case cases[] = {
      {"24-bit 16000 x 16000 in a few bytes", huge24, BmpStatus::Truncated},
      {"RLE 20000 x 20000 in a few bytes", hugeRle, BmpStatus::NotValid},
      {"2,000,000 pixels wide", absurd, BmpStatus::NotValid},
      {"index beyond the palette", badIndex, BmpStatus::NotValid},
      {"top-down RLE", rleTopDown, BmpStatus::NotValid},
      {"3 bits per pixel", oddDepth, BmpStatus::NotValid},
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

TEST(BmpDecoder, EmptyFileIsAnEmptyImage) {
  TImage image{3, 3, std::vector<TColor>(9, kRed)};
  EXPECT_EQ(DecodeBmp({}, image), BmpStatus::Ok);
  EXPECT_EQ(image.Width, 0);
  EXPECT_EQ(image.Height, 0);
  EXPECT_TRUE(image.Pixels.empty());
}

}  // namespace
}  // namespace nelt::testing
