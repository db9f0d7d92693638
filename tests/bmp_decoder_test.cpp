// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the corpus leaves open: orientation, the limits on what a header may claim, and
// streams that try to write outside the image or reference colours that are not there.
#include "core/bmp/bmp_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/bmp_fixture.h"
#include "tests/bmp_in_memory.h"
#include "tests/test_canvas.h"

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
  ASSERT_EQ(DecodeWhole(TwoByTwo(2).Bytes(), bottomUp), BmpStatus::Ok);
  ASSERT_EQ(DecodeWhole(TwoByTwo(-2).Bytes(), topDown), BmpStatus::Ok);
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
  TBmpFixture rleTopDown = TwoByTwo(-2);
  rleTopDown.compression = 1;
  rleTopDown.pixelData = {0, 1};
  TBmpFixture absurd = huge24;
  absurd.width = 2000000;
  absurd.height = 1;
  TBmpFixture badIndex = TwoByTwo(2);
  badIndex.pixelData[1] = 4;  // the palette has 4 entries
  TBmpFixture oddDepth = TwoByTwo(2);
  oddDepth.bitsPerPixel = 3;
  TBmpFixture rleBadIndex = TwoByTwo(2);
  rleBadIndex.compression = 1;
  rleBadIndex.pixelData = {2, 4, 0, 1};  // a run of index 4
  TBmpFixture rleAbsoluteBadIndex = rleBadIndex;
  rleAbsoluteBadIndex.pixelData = {0, 3, 1, 2, 9, 0, 0, 1};
  // With no count stated, the palette is what lies between the headers and the pixels: here
  // two entries, not the sixteen a 4-bit depth allows.
  TBmpFixture paletteBeforePixels = TwoByTwo(2);
  paletteBeforePixels.bitsPerPixel = 4;
  paletteBeforePixels.palette = {clWhite, clBlack};
  paletteBeforePixels.statesColorCount = false;
  paletteBeforePixels.pixelData = {0x07, 0, 0, 0, 0x10, 0, 0, 0};

  const Case cases[] = {
      {"24-bit 4000 x 4000 in a few bytes", big24, BmpStatus::Truncated},
      {"24-bit 16000 x 16000 in a few bytes", huge24, BmpStatus::Truncated},
      {"2,000,000 pixels wide in a few bytes", absurd, BmpStatus::Truncated},
      {"index beyond the palette", badIndex, BmpStatus::NotValid},
      {"top-down RLE", rleTopDown, BmpStatus::NotValid},
      {"3 bits per pixel", oddDepth, BmpStatus::NotValid},
      {"RLE run of an index beyond the palette", rleBadIndex, BmpStatus::NotValid},
      {"RLE absolute index beyond the palette", rleAbsoluteBadIndex, BmpStatus::NotValid},
      {"index beyond the two entries before the pixels", paletteBeforePixels, BmpStatus::NotValid},
  };
  for (const Case& c : cases) {
    TImage image;
    EXPECT_EQ(DecodeWhole(c.fixture.Bytes(), image), c.status) << c.name;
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
    EXPECT_EQ(DecodeWhole(f.Bytes(), image), c.status) << c.name;
  }
}

TEST(BmpDecoder, RleSkippedPixelsTakePaletteEntryZero) {
  TBmpFixture f = TwoByTwo(2);
  f.compression = 1;
  f.pixelData = {0, 2, 1, 1, 1, 3, 0, 1};  // skip to (1, row 1), one pixel of index 3
  TImage image;
  ASSERT_EQ(DecodeWhole(f.Bytes(), image), BmpStatus::Ok);
  EXPECT_EQ(image.Pixels, (std::vector<TColor>{clWhite, kGreen, clWhite, clWhite}));
}

// A delta's first byte moves right, its second up the image (rows are stored from the bottom):
// each delta, from the bottom-left corner of a 4 x 3 image, then one pixel of index 1.
TEST(BmpDecoder, RleDeltasMoveRightThenUp) {
  const struct {
    std::uint8_t right, up;
    int x, y;  // where the pixel lands, from the top-left
  } cases[] = {{2, 1, 2, 1}, {1, 2, 1, 0}, {3, 0, 3, 2}, {0, 2, 0, 0}};
  for (const auto& c : cases) {
    TBmpFixture f = TwoByTwo(3);
    f.width = 4;
    f.compression = 1;
    f.pixelData = {0, 2, c.right, c.up, 1, 1, 0, 1};
    std::vector<TColor> expected(12, clWhite);
    expected[static_cast<std::size_t>(c.y * 4 + c.x)] = clBlack;
    TImage image;
    ASSERT_EQ(DecodeWhole(f.Bytes(), image), BmpStatus::Ok) << int{c.right} << ", " << int{c.up};
    EXPECT_EQ(image.Pixels, expected) << int{c.right} << ", " << int{c.up};
    TPatternBits bits{};
    ASSERT_EQ(DecodeBlackBits(f.Bytes(), bits), BmpStatus::Ok);
    EXPECT_EQ(bits, BlackBitsThroughCanvas(image)) << int{c.right} << ", " << int{c.up};
  }
}

TEST(BmpDecoder, Rle4AlternatesNibbles) {
  TBmpFixture f = TwoByTwo(1);
  f.width = 5;
  f.bitsPerPixel = 4;
  f.compression = 2;
  f.pixelData = {5, 0x12, 0, 1};
  TImage image;
  ASSERT_EQ(DecodeWhole(f.Bytes(), image), BmpStatus::Ok);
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
    ASSERT_EQ(DecodeWhole(f.Bytes(), image), c.status) << name;
    if (c.status == BmpStatus::Ok) {
      EXPECT_EQ(image.Pixels[0], c.expected) << name;
    }
  }
}

// A packed row's last byte, partly used, right of the block: its pixels' indices are checked
// like every other, the bits past the row's width, which are no pixels, are not. The palette
// lacks each depth's largest index.
TEST(BmpDecoder, APackedRowsLastByteIsCheckedAsFarAsItsPixelsGo) {
  const struct {
    std::uint16_t bits;
    int width;              // the last byte's pixels, from the high bits: the rest is no pixel
    std::uint8_t lastByte;  // as stored
    BmpStatus status;
  } cases[] = {
      {1, 105, 0x80, BmpStatus::NotValid}, {1, 105, 0x40, BmpStatus::Ok},
      {2, 103, 0x0C, BmpStatus::NotValid}, {2, 103, 0x03, BmpStatus::Ok},
      {4, 101, 0xF0, BmpStatus::NotValid}, {4, 101, 0x0F, BmpStatus::Ok},
  };
  for (const auto& c : cases) {
    TBmpFixture f;
    f.width = c.width;
    f.height = 1;
    f.bitsPerPixel = c.bits;
    f.palette.assign((1u << c.bits) - 1, clWhite);
    const std::size_t rowBytes = (static_cast<std::size_t>(c.width) * c.bits + 7) / 8;
    f.pixelData.assign((rowBytes + 3) / 4 * 4, 0);
    f.pixelData[rowBytes - 1] = c.lastByte;
    const std::string name =
        std::to_string(c.bits) + " bits, last byte " + std::to_string(c.lastByte);
    TImage image;
    EXPECT_EQ(DecodeBlock(f.Bytes(), TBlockSize{}, image), c.status) << name;
    TPatternBits bits{};
    EXPECT_EQ(DecodeBlackBits(f.Bytes(), bits), c.status) << name;
  }
}

// A packed row whose last byte is only partly pixels: each pixel, those of the last byte too,
// takes the colour its index names, and is black where that colour is.
TEST(BmpDecoder, PackedRowsEndingInsideAByteKeepEveryPixel) {
  for (const std::uint16_t bits : {std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{4}}) {
    const unsigned colors = 1u << bits, perByte = 8 / bits;
    TBmpFixture f;
    f.width = static_cast<int>(2 * perByte + perByte - 1);  // two whole bytes and one short
    f.height = 1;
    f.bitsPerPixel = bits;
    for (unsigned i = 0; i < colors; ++i)
      f.palette.push_back(i % 3 == 1 ? clBlack
                                     : RgbColor(static_cast<std::uint8_t>(16 * i + 1), 0, 0));
    const auto index = [&](int x) { return static_cast<unsigned>(x * 5 + 3) % colors; };
    f.pixelData.assign(4, 0);
    for (int x = 0; x < f.width; ++x)
      f.pixelData[x / perByte] |=
          static_cast<std::uint8_t>(index(x) << (8 - bits * (x % perByte + 1)));
    TImage image;
    ASSERT_EQ(DecodeWhole(f.Bytes(), image), BmpStatus::Ok) << bits;
    TPatternBits black{};
    ASSERT_EQ(DecodeBlackBits(f.Bytes(), black), BmpStatus::Ok) << bits;
    for (int x = 0; x < f.width; ++x) {
      const TColor color = f.palette[index(x)];
      EXPECT_EQ(image.Pixels[x], color) << bits << " bits, pixel " << x;
      EXPECT_EQ((black[0] >> x) & 1, IsBlack(color) ? 1u : 0u) << bits << " bits, pixel " << x;
    }
  }
}

// The pixel data cannot start inside the headers, the bit fields' table included; it may start
// right after them.
TEST(BmpDecoder, PixelDataStartsPastTheHeaders) {
  TBmpFixture rgb24;
  rgb24.width = 1;
  rgb24.height = 1;
  rgb24.bitsPerPixel = 24;
  rgb24.pixelData = {0, 0, 0, 0};
  TBmpFixture bitfields = rgb24;
  bitfields.bitsPerPixel = 16;
  bitfields.compression = 3;
  // The masks' table after the 40-byte header, where a palette goes: 0x7C00, 0x03E0, 0x001F as
  // the entries' blue, green and red bytes.
  bitfields.palette = {RgbColor(0, 0x7C, 0), RgbColor(0, 0x03, 0xE0), RgbColor(0, 0, 0x1F)};
  const TBmpFixture indexed = TwoByTwo(2);
  const struct {
    const char* name;
    const TBmpFixture& fixture;
    std::uint32_t offset;
    BmpStatus status;
  } cases[] = {
      {"24-bit, in the file header", rgb24, 10, BmpStatus::NotValid},
      {"24-bit, in the info header", rgb24, 50, BmpStatus::NotValid},
      {"24-bit, right after the headers", rgb24, 54, BmpStatus::Ok},
      {"bit fields, in their table", bitfields, 62, BmpStatus::NotValid},
      {"bit fields, right after their table", bitfields, 66, BmpStatus::Ok},
      {"8-bit, in the info header", indexed, 53, BmpStatus::NotValid},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = c.fixture.Bytes();
    for (int b = 0; b < 4; ++b) bytes[10 + b] = static_cast<std::uint8_t>(c.offset >> (8 * b));
    TImage image;
    EXPECT_EQ(DecodeWhole(bytes, image), c.status) << c.name;
    TPatternBits bits{};
    EXPECT_EQ(DecodeBlackBits(bytes, bits), c.status) << c.name;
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
    ASSERT_EQ(DecodeWhole(bytes, image), BmpStatus::Ok) << header;
    EXPECT_EQ(image.Pixels, (std::vector<TColor>{RgbColor(0x10, 0x20, 0x30), clWhite})) << header;
  }
}

// A bit-field channel is scaled to 8 bits before black is judged: up to 16 bits wide it rounds
// v * 255 / max, so a wide channel's smallest values become 0; wider ones keep their top 8
// bits. One pixel, its masks in a 52-byte header, each case's channel the only one set.
TEST(BmpDecoder, WideBitFieldChannelsAreScaledTo8BitsBeforeBlackIsJudged) {
  using TMasks = std::array<std::uint32_t, 3>;  // red, green, blue
  constexpr TMasks k555{0x7C00, 0x03E0, 0x001F};
  constexpr TMasks k10Bits{0x3FF00000, 0x000FFC00, 0x000003FF};
  constexpr TMasks k16BitRed{0xFFFF0000, 0x0000FF00, 0x000000FF};
  constexpr TMasks k21BitRed{0xFFFFF800, 0x000007E0, 0x0000001F};
  const struct {
    const char* name;
    std::uint16_t bits;
    TMasks masks;
    std::uint32_t pixel;
    TColor color;
  } cases[] = {
      {"5-bit blue 1", 16, k555, 0x0001, RgbColor(0, 0, 8)},
      {"10-bit blue 2", 32, k10Bits, 2, clBlack},
      {"10-bit blue 3", 32, k10Bits, 3, RgbColor(0, 0, 1)},
      {"16-bit red 1", 32, k16BitRed, 1 << 16, clBlack},
      {"16-bit red 128", 32, k16BitRed, 128 << 16, clBlack},
      {"16-bit red 129", 32, k16BitRed, 129 << 16, RgbColor(1, 0, 0)},
      {"21-bit red 0x1FFF", 32, k21BitRed, 0x1FFF << 11, clBlack},
      {"21-bit red 0x2000", 32, k21BitRed, 0x2000 << 11, RgbColor(1, 0, 0)},
  };
  for (const auto& c : cases) {
    TBmpFixture f;
    f.width = 1;
    f.height = 1;
    f.bitsPerPixel = c.bits;
    f.compression = 3;  // bit fields
    f.infoHeaderSize = 52;
    for (int b = 0; b < 4; ++b)
      f.pixelData.push_back(static_cast<std::uint8_t>(c.pixel >> (8 * b)));
    std::vector<std::uint8_t> bytes = f.Bytes();
    for (std::size_t m = 0; m < 3; ++m)
      for (int b = 0; b < 4; ++b)
        bytes[14 + 40 + 4 * m + b] = static_cast<std::uint8_t>(c.masks[m] >> (8 * b));
    TImage image;
    ASSERT_EQ(DecodeWhole(bytes, image), BmpStatus::Ok) << c.name;
    EXPECT_EQ(image.Pixels, std::vector<TColor>{c.color}) << c.name;
    TPatternBits bits{};
    ASSERT_EQ(DecodeBlackBits(bytes, bits), BmpStatus::Ok) << c.name;
    EXPECT_EQ(bits[0] & 1, IsBlack(c.color) ? 1u : 0u) << c.name;
  }
}

// A file of any size, held as its first bytes and a rule for the rest, that checks the
// decoder asks for its bytes front to back and counts what it hands out. Without a rule, the
// rest is zeros up to its last bytes, `tail`, and the zeros are handed out as fast as a file
// in memory's, a window held at a time.
class TSparseFile final : public TByteSource {
 public:
  TSparseFile(std::vector<std::uint8_t> head, std::uint64_t size,
              std::function<std::uint8_t(std::uint64_t)> byte)
      : head_(std::move(head)), size_(size), byte_(std::move(byte)) {}
  TSparseFile(std::vector<std::uint8_t> head, std::uint64_t size, std::vector<std::uint8_t> tail)
      : head_(std::move(head)), tail_(std::move(tail)), size_(size) {}

  bool Reaches(std::uint64_t size) override {
    least_ = std::max(least_, size);
    return size <= size_;
  }

  std::uint64_t handedOut = 0;

 private:
  std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t count) override {
    EXPECT_GE(offset, least_) << "asked for bytes behind those it had";
    EXPECT_LE(count, kWindowBytes);
    least_ = offset;
    const std::uint64_t zerosEnd = size_ - tail_.size();
    if (!byte_ && offset >= head_.size() && offset + count <= zerosEnd) {
      static const std::vector<std::uint8_t> zeros(kWindowBytes, 0);
      Hold(offset, zeros.data(),
           static_cast<std::size_t>(std::min<std::uint64_t>(kWindowBytes, zerosEnd - offset)));
      handedOut += count;
      return {zeros.data(), count};
    }
    window_.clear();
    for (std::uint64_t at = offset; at < size_ && at < offset + count; ++at)
      window_.push_back(at < head_.size() ? head_[static_cast<std::size_t>(at)]
                        : at >= zerosEnd  ? tail_[static_cast<std::size_t>(at - zerosEnd)]
                        : byte_           ? byte_(at)
                                          : 0);
    handedOut += window_.size();
    return window_;
  }

  std::vector<std::uint8_t> head_, tail_;
  std::uint64_t size_;
  std::function<std::uint8_t(std::uint64_t)> byte_;
  std::uint64_t least_ = 0;
  std::vector<std::uint8_t> window_;
};

// Black where (x + y) % 3 == 0, the image's pixel (x, y) from the top-left.
bool StripeBlack(std::uint64_t x, std::uint64_t y) { return (x + y) % 3 == 0; }

// The bytes of an uncompressed image of 1 bit (white, black) or 24 bits a pixel striped so.
std::function<std::uint8_t(std::uint64_t)> StripeBytes(std::int64_t width, std::int64_t height,
                                                       unsigned bpp, std::uint64_t pixelOffset) {
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bpp + 31) / 32 * 4;
  const auto rows = static_cast<std::uint64_t>(std::abs(height));
  return [=](std::uint64_t at) -> std::uint8_t {
    const std::uint64_t r = (at - pixelOffset) / stride, b = (at - pixelOffset) % stride;
    const std::uint64_t y = height < 0 ? r : rows - 1 - r;
    if (bpp == 24) return StripeBlack(b / 3, y) ? 0 : 255;
    std::uint8_t byte = 0;
    for (unsigned i = 0; i < 8; ++i)
      if (StripeBlack(8 * b + i, y)) byte = static_cast<std::uint8_t>(byte | (0x80 >> i));
    return byte;
  };
}

// Whatever size the headers state, the block is decoded, from no more than its rows' bytes;
// where the pixels would lie past any offset a file can have, the file is cut short.
TEST(BmpDecoder, AnySizeTheHeadersCanStateIsRead) {
  constexpr std::int64_t kLargest = 0x7FFFFFFF;
  const struct {
    std::int64_t width, height;
    unsigned bpp;
    BmpStatus status;
  } cases[] = {
      {30000, 30000, 1, BmpStatus::Ok},        {8192, -8192, 24, BmpStatus::Ok},
      {kLargest, 1, 1, BmpStatus::Ok},         {1, kLargest, 1, BmpStatus::Ok},
      {kLargest, -kLargest, 1, BmpStatus::Ok}, {kLargest, kLargest, 32, BmpStatus::Truncated},
  };
  for (const auto& c : cases) {
    TBmpFixture f;
    f.width = static_cast<int>(c.width);
    f.height = static_cast<int>(c.height);
    f.bitsPerPixel = static_cast<std::uint16_t>(c.bpp);
    if (c.bpp == 1) f.palette = {clWhite, clBlack};
    const std::vector<std::uint8_t> head = f.Bytes();
    const std::uint64_t stride = (static_cast<std::uint64_t>(c.width) * c.bpp + 31) / 32 * 4;
    // Sizes past 2^64 stop at its largest: more than any file.
    const std::uint64_t rows = static_cast<std::uint64_t>(std::abs(c.height));
    const std::uint64_t size = stride > (~std::uint64_t{0} - head.size()) / rows
                                   ? ~std::uint64_t{0}
                                   : head.size() + stride * rows;
    const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                             std::to_string(c.bpp) + " bits";
    const auto bytes = StripeBytes(c.width, c.height, c.bpp, head.size());

    TSparseFile forBits(head, size, bytes);
    TPatternBits bits{};
    ASSERT_EQ(DecodeBmpBlackBits(forBits, bits), c.status) << name;
    TSparseFile forColors(head, size, bytes);
    TImage image;
    ASSERT_EQ(DecodeBmp(forColors, TBlockSize{105, 105}, image), c.status) << name;
    if (c.status != BmpStatus::Ok) continue;
    const int columns = static_cast<int>(std::min<std::int64_t>(c.width, 105));
    const int kept = static_cast<int>(std::min<std::int64_t>(rows, 105));
    ASSERT_EQ(image.Width, columns) << name;
    ASSERT_EQ(image.Height, kept) << name;
    for (int y = 0; y < kept; ++y)
      for (int x = 0; x < columns; ++x)
        ASSERT_EQ(image.Pixels[static_cast<std::size_t>(y * columns + x)],
                  StripeBlack(x, y) ? clBlack : clWhite)
            << name << " at " << x << ", " << y;
    EXPECT_EQ(bits, BlackBitsThroughCanvas(image)) << name;
    // The block's rows, each from its start to the most a row's bits are read from at once.
    const std::uint64_t blockRows = 105 * std::max<std::uint64_t>(3 * 105, 16);
    // And the headers, some bytes of them asked for twice.
    EXPECT_LE(forColors.handedOut, 2 * head.size() + blockRows) << name;
    EXPECT_LE(forBits.handedOut, 2 * head.size() + blockRows) << name;
  }
}

// A run-length stream may claim an image far larger than its bytes: 540 KB of runs for
// 16384 x 4096 pixels, the top rows drawn last.
TEST(BmpDecoder, RunLengthStreamsClaimAnySize) {
  TBmpFixture f;
  f.width = 16384;
  f.height = 4096;
  f.compression = 1;
  f.palette = {clWhite, clBlack};
  for (int row = 0; row < f.height; ++row) {
    // 128 pixels black in the block's rows, white below; then white to 16384 in runs of 255.
    f.pixelData.push_back(128);
    f.pixelData.push_back(row >= f.height - 100 ? 1 : 0);
    for (int left = f.width - 128; left > 0; left -= 255) {
      f.pixelData.push_back(static_cast<std::uint8_t>(std::min(left, 255)));
      f.pixelData.push_back(0);
    }
    f.pixelData.insert(f.pixelData.end(), {0, 0});
  }
  f.pixelData.insert(f.pixelData.end(), {0, 1});
  const std::vector<std::uint8_t> bytes = f.Bytes();
  ASSERT_LT(bytes.size(), std::size_t{560} << 10);
  TImage image;
  ASSERT_EQ(DecodeBlock(bytes, TBlockSize{105, 105}, image), BmpStatus::Ok);
  ASSERT_EQ(image.Width, 105);
  ASSERT_EQ(image.Height, 105);
  for (int y : {0, 99, 100, 104})
    for (int x : {0, 104})
      EXPECT_EQ(image.Pixels[static_cast<std::size_t>(y * 105 + x)], y < 100 ? clBlack : clWhite)
          << x << ", " << y;
  TPatternBits bits{};
  ASSERT_EQ(DecodeBlackBits(bytes, bits), BmpStatus::Ok);
  EXPECT_EQ(bits, BlackBitsThroughCanvas(image));

  // Ended at once, 20000 x 20000 pixels of entry 0 in a few bytes.
  f.width = 20000;
  f.height = 20000;
  f.palette = {clBlack, clWhite};
  f.pixelData = {0, 1};
  ASSERT_EQ(DecodeBlock(f.Bytes(), TBlockSize{105, 105}, image), BmpStatus::Ok);
  EXPECT_EQ(image.Pixels, std::vector<TColor>(105 * 105, clBlack));
  ASSERT_EQ(DecodeBlackBits(f.Bytes(), bits), BmpStatus::Ok);
  EXPECT_EQ(bits, BlackBitsThroughCanvas(image));
}

// Where all of a file's pixel data must be read, none is read past kMaxBytesReadThrough: a file
// that needs more is taken to end there, the largest that needs no more is read whole, and what a
// file's bytes earn before the bound they earn still. Zeros in the files' pixel data are
// index 0 and end-of-line codes.
TEST(BmpScanBound, NoFileIsReadPastItForAllItsPixels) {
  constexpr std::uint64_t kBound = kMaxBytesReadThrough;
  constexpr int kWidth = 32768, kHeight = 16384;  // 8-bit rows that fill the bound exactly
  static_assert(std::uint64_t{kWidth} * kHeight == kBound);
  const struct {
    const char* name;
    std::uint32_t compression;
    int height;
    std::uint64_t pixelBytes;        // past the headers, zeros but for what follows
    std::vector<std::uint8_t> head;  // the pixel data's first bytes
    std::vector<std::uint8_t> tail;  // its last
    BmpStatus status;
  } cases[] = {
      {"rows that fill the bound", 0, kHeight, kBound, {}, {}, BmpStatus::Ok},
      {"a row more", 0, kHeight + 1, kBound + kWidth, {}, {}, BmpStatus::Truncated},
      {"twice the rows, the first with an index past the palette",
       0,
       2 * kHeight,
       2 * kBound,
       {255},
       {},
       BmpStatus::NotValid},
      {"end-of-line codes to the bound's last two bytes, and the end",
       1,
       kHeight,
       kBound,
       {},
       {0, 1},
       BmpStatus::Ok},
      {"end-of-line codes to the bound, and the end past it",
       1,
       kHeight,
       kBound + 2,
       {},
       {0, 1},
       BmpStatus::Truncated},
      {"a run of an index past the palette, and codes past the bound",
       1,
       kHeight,
       2 * kBound,
       {2, 255},
       {},
       BmpStatus::NotValid},
  };
  for (const auto& c : cases) {
    TBmpFixture f;
    f.width = kWidth;
    f.height = c.height;
    f.compression = c.compression;
    f.palette.assign(255, clWhite);  // index 255 names no colour
    f.pixelData = c.head;
    const std::vector<std::uint8_t> head = f.Bytes();
    TSparseFile file(head, head.size() - c.head.size() + c.pixelBytes, c.tail);
    TPatternBits bits{};
    EXPECT_EQ(DecodeBmpBlackBits(file, bits), c.status) << c.name;
  }
}

TEST(BmpDecoder, EmptyFileIsAnEmptyImage) {
  TImage image{3, 3, std::vector<TColor>(9, kRed)};
  EXPECT_EQ(DecodeWhole({}, image), BmpStatus::Ok);
  EXPECT_EQ(image.Width, 0);
  EXPECT_EQ(image.Height, 0);
  EXPECT_TRUE(image.Pixels.empty());
}

}  // namespace
}  // namespace nelt::testing
