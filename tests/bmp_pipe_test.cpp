// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Images sent down a pipe: a whole one whose writer then stays open must be taken from the
// bytes that came, asking for none past the image's end, which would never come; and none is
// read past the bound on what a pipe may send.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <unistd.h>

#include "tests/pipe_feed.h"
#endif

#include <string>
#include <vector>

#include "core/bitmap.h"
#include "core/bmp/bmp_decoder.h"
#include "core/bmp/image_file_reader.h"
#include "tests/bmp_fixture.h"
#include "tests/bmp_in_memory.h"

namespace nelt::testing {
namespace {

#if !defined(_WIN32)

struct TPipeFormat {
  const char* name;
  std::uint16_t bitsPerPixel;
  std::uint32_t compression;
  unsigned paletteSize;  // 0 for direct colours
};

// A palette whose entry 1 is black, the rest shades.
std::vector<TColor> Palette(unsigned size) {
  std::vector<TColor> palette(size);
  for (unsigned i = 0; i < size; ++i) {
    const auto shade = static_cast<std::uint8_t>(i);
    palette[i] = i == 1 ? clBlack : RgbColor(shade, 255, static_cast<std::uint8_t>(255 - shade));
  }
  return palette;
}

// Pixel (x, y) of the stored row r as an index below `colors`, or as bytes for direct colours:
// a pattern with black in it wherever it lands.
std::uint8_t PixelValue(int x, int r, unsigned colors) {
  const unsigned v = static_cast<unsigned>(x * 5 + r * 3);
  return static_cast<std::uint8_t>(colors > 0 ? v % colors : (v % 4 == 0 ? 0 : v * 37));
}

TBmpFixture PipeImage(const TPipeFormat& format, int width, int height) {
  TBmpFixture f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = format.bitsPerPixel;
  f.compression = format.compression;
  f.palette = Palette(format.paletteSize);
  const int rows = height < 0 ? -height : height;
  const unsigned bpp = format.bitsPerPixel;
  if (format.compression != 0) {  // a run and a literal pixel a row, then the end
    for (int r = 0; r < rows; ++r) {
      const auto count = static_cast<std::uint8_t>(width);
      f.pixelData.insert(f.pixelData.end(), {count, PixelValue(0, r, 2), 0, 0});
    }
    f.pixelData.insert(f.pixelData.end(), {0, 1});
    return f;
  }
  const std::size_t stride = (static_cast<std::size_t>(width) * bpp + 31) / 32 * 4;
  f.pixelData.assign(stride * rows, 0);
  for (int r = 0; r < rows; ++r) {
    std::uint8_t* row = &f.pixelData[r * stride];
    if (bpp > 8) {
      for (std::size_t b = 0; b < static_cast<std::size_t>(width) * bpp / 8; ++b)
        row[b] = PixelValue(static_cast<int>(b * 8 / bpp), r, 0);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const unsigned bit = static_cast<unsigned>(x) * bpp;
      row[bit / 8] |=
          static_cast<std::uint8_t>(PixelValue(x, r, format.paletteSize) << (8 - bpp - bit % 8));
    }
  }
  return f;
}

// A pipe that holds a file's bytes, its writer open until it goes: each file fits in the
// pipe's buffer.
class TPipeHeldOpen {
 public:
  explicit TPipeHeldOpen(const std::vector<std::uint8_t>& bytes) {
    EXPECT_EQ(::pipe(ends_), 0);
    EXPECT_EQ(::write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  ~TPipeHeldOpen() {
    ::close(ends_[0]);
    ::close(ends_[1]);
  }
  TPipeHeldOpen(const TPipeHeldOpen&) = delete;
  TPipeHeldOpen& operator=(const TPipeHeldOpen&) = delete;
  std::string Path() const { return "/dev/fd/" + std::to_string(ends_[0]); }

 private:
  int ends_[2] = {-1, -1};
};

// Every format, in sizes whose last stored row is narrower than what a fast path would like to
// read at once, or wider than the block, each loaded as a pattern's bits and as a bitmap.
TEST(PipeHeldOpen, EveryFormatsWholeImageIsReadAtOnce) {
  const TPipeFormat formats[] = {
      {"1-bit", 1, 0, 2},
      {"1-bit, one colour", 1, 0, 1},
      {"2-bit", 2, 0, 4},
      {"4-bit", 4, 0, 16},
      {"4-bit, 3 colours", 4, 0, 3},
      {"8-bit", 8, 0, 256},
      {"8-bit, 200 colours", 8, 0, 200},
      {"16-bit", 16, 0, 0},
      {"24-bit", 24, 0, 0},
      {"32-bit", 32, 0, 0},
      {"RLE8", 8, 1, 2},
      {"RLE4", 4, 2, 2},
  };
  const struct { int width, height; } sizes[] = {{1, 1}, {100, 3}, {130, -3}, {7, 120}};
  for (const TPipeFormat& format : formats)
    for (const auto& size : sizes) {
      const bool runLength = format.compression != 0;
      const int height = runLength && size.height < 0 ? -size.height : size.height;
      const std::vector<std::uint8_t> bytes = PipeImage(format, size.width, height).Bytes();
      const std::string name = std::string(format.name) + ", " + std::to_string(size.width) +
                               " x " + std::to_string(height);
      TPatternBits expectedBits{};
      TImage expected;
      ASSERT_EQ(DecodeBlackBits(bytes, expectedBits), BmpStatus::Ok) << name;
      ASSERT_EQ(DecodeBlock(bytes, TBlockSize{}, expected), BmpStatus::Ok) << name;

      const TPipeHeldOpen forBits(bytes), forBitmap(bytes);
      try {
        EXPECT_EQ(LoadPatternBits(forBits.Path()), expectedBits) << name;
        TBitmap bitmap;
        bitmap.LoadFromFile(forBitmap.Path());
        EXPECT_EQ(bitmap.Image().Pixels, expected.Pixels) << name;
      } catch (const EImageFileError& error) {
        ADD_FAILURE() << name << ": " << error.what();
      }
    }
}

// The headers of a bottom-up 24-bit image of `width` x `height`: its rows follow them.
std::vector<std::uint8_t> Headers24(int width, int height) {
  TBmpFixture f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = 24;
  return f.Bytes();
}

// Through a pipe an image is read no further than kMaxBytesReadThrough. Headers that claim an image
// of 600 GB, followed by zeros that would go on far longer, end in a read error soon after the
// bound, while the writer still has more to send. An all-black image whose block, stored last,
// lies past the bound is refused, and one whose block lies just before it is recognized.
TEST(PipeReadBound, NothingIsReadPastIt) {
  constexpr std::uint64_t kSent = 600'000'000;  // the writer's bytes before it stops
  ASSERT_GT(kSent, kMaxBytesReadThrough);
  TFedPipe endless(TPipeFeed{Headers24(100000, 2000000), kSent});
  try {
    LoadPatternBits(endless.Path());
    ADD_FAILURE() << "headers of 600 GB and zeros loaded";
  } catch (const EReadError& error) {
    EXPECT_EQ(std::string(error.what()), "Stream read error");
  }
  EXPECT_LT(endless.Sent(), kSent) << "read on past the bound";

  TBmpFixture black;
  black.width = kPatternSide;
  black.height = kPatternSide;
  black.bitsPerPixel = 24;
  black.pixelData.assign(3 * kPatternSide * kPatternSide, 0);
  TPatternBits allBlack{};
  ASSERT_EQ(DecodeBlackBits(black.Bytes(), allBlack), BmpStatus::Ok);
  // Rows of 300000 bytes: 2000 of them end 600 MB in, 1780 before 512 MiB.
  const struct {
    int height;
    bool recognized;
  } images[] = {{2000, false}, {1780, true}};
  for (const auto& image : images) {
    const std::vector<std::uint8_t> headers = Headers24(100000, image.height);
    const std::uint64_t size = headers.size() + std::uint64_t{300000} * image.height;
    ASSERT_EQ(size > kMaxBytesReadThrough, !image.recognized) << image.height;
    TFedPipe pipe(TPipeFeed{headers, size});
    try {
      EXPECT_EQ(LoadPatternBits(pipe.Path()), allBlack) << image.height;
      EXPECT_TRUE(image.recognized) << image.height << " rows recognized";
    } catch (const EReadError& error) {
      EXPECT_FALSE(image.recognized) << image.height << " rows: " << error.what();
      EXPECT_EQ(std::string(error.what()), "Stream read error");
    }
  }
}

#else
TEST(PipeHeldOpen, EveryFormatsWholeImageIsReadAtOnce) {
  GTEST_SKIP() << "a pipe opened by name is a POSIX facility";
}

TEST(PipeReadBound, NothingIsReadPastIt) {
  GTEST_SKIP() << "a pipe opened by name is a POSIX facility";
}
#endif

}  // namespace
}  // namespace nelt::testing
