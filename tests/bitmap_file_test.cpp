// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading image files by name: the path rules, the error texts the user sees, and what a
// bitmap reads as through its canvas.
#include "core/bitmap.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/pipe_feed.h"
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/bmp/bmp_decoder.h"
#include "core/bmp/image_file_reader.h"
#include "core/image_paths.h"
#include "core/training.h"
#include "tests/bmp_fixture.h"
#include "tests/bmp_in_memory.h"
#include "tests/network_testing.h"
#include "tests/test_canvas.h"
#include "tests/test_files.h"
#include "tools/bmp_write.h"

namespace nelt::testing {
namespace {

namespace fs = std::filesystem;

TEST(ImagePaths, AreFormedFromTheNameAsGiven) {
  EXPECT_EQ(PatternImagePath("3"), "Picture/3.bmp");
  EXPECT_EQ(PatternImagePath("abc"), "Picture/abc.bmp");
  EXPECT_EQ(PatternImagePath(""), "Picture/.bmp");
  EXPECT_EQ(PatternImagePath(" 1 "), "Picture/ 1 .bmp");
  EXPECT_EQ(PatternImagePath("образец"), "Picture/образец.bmp");
  EXPECT_EQ(ResultImagePath(0), "0.bmp");
  EXPECT_EQ(ResultImagePath(4), "4.bmp");
}

// A 3 x 2 8-bit image: red, black, white on top; white, white, black below.
TBmpFixture SmallImage() {
  TBmpFixture f;
  f.width = 3;
  f.height = 2;
  f.palette = {clWhite, clBlack, RgbColor(255, 0, 0)};
  f.pixelData = {0, 0, 1, 0, /* top row: */ 2, 1, 0, 0};
  return f;
}

class BitmapFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(dir_.path() / "Picture"); }
  fs::path Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = dir_.path() / "Picture" / Utf8Path(name);
    WriteBytes(path, bytes);
    return path;
  }
  TTempDir dir_;
  TCurrentDir inDir_{dir_.path()};
};

TEST_F(BitmapFileTest, CanvasReadsColoursFromTheTopLeftAndInvalidOutside) {
  Put("small.bmp", SmallImage().Bytes());
  TBitmap bitmap;
  bitmap.LoadFromFile(PatternImagePath("small"));
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(bitmap.Pixels(0, 0), RgbColor(255, 0, 0));
  EXPECT_EQ(bitmap.Pixels(1, 0), clBlack);
  EXPECT_EQ(bitmap.Pixels(2, 1), clBlack);
  EXPECT_EQ(bitmap.Pixels(0, 1), clWhite);
  for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {99, 99}})
    EXPECT_EQ(bitmap.Pixels(x, y), clInvalid) << x << "," << y;

  TPatternBlock block;
  bitmap.ReadPatternBlock(block);
  for (int Y = 0; Y < kPatternSide; ++Y)
    for (int X = 0; X < kPatternSide; ++X)
      ASSERT_EQ(block[Y * kPatternSide + X], bitmap.Pixels(X, Y)) << X << "," << Y;
}

TEST_F(BitmapFileTest, ErrorsCarryTheTextsTheUserIsShown) {
  const std::vector<std::uint8_t> good = SmallImage().Bytes();
  auto cut = [&](std::size_t size) {
    return std::vector<std::uint8_t>(good.begin(), good.begin() + size);
  };
  std::vector<std::uint8_t> notBm = good;
  notBm[0] = 'X';
  fs::create_directory(dir_.path() / "Picture" / "folder.bmp");

  auto full = [](const std::string& name) {
    return FullPathIn(fs::current_path(), "Picture/" + name);
  };
  enum Kind { kOpen, kInvalid, kRead };
  struct Case {
    std::string name;                        // under Picture/, without .bmp
    const std::vector<std::uint8_t>* bytes;  // nullptr: not created here
    Kind kind;
    std::string text;
  };
  const std::vector<std::uint8_t> cuts[] = {cut(1),
                                            cut(13),
                                            cut(16),
                                            cut(30),
                                            cut(53),
                                            cut(kFixturePaletteOffset + 5),
                                            cut(good.size() - 4)};
  const Case cases[] = {
      {"missing", nullptr, kOpen, OpenErrorText(full("missing.bmp"))},
      {"", nullptr, kOpen, OpenErrorText(full(".bmp"))},
      {"нет такого", nullptr, kOpen, OpenErrorText(full("нет такого.bmp"))},
      {"../missing", nullptr, kOpen, OpenErrorText(FullPathIn(fs::current_path(), "missing.bmp"))},
      {"folder", nullptr, kOpen, OpenErrorText(full("folder.bmp"), DirectoryReason())},
      {"not-bm", &notBm, kInvalid, "Bitmap image is not valid"},
      {"cut-in-file-header-1", &cuts[0], kRead, "Stream read error"},
      {"cut-in-file-header-13", &cuts[1], kRead, "Stream read error"},
      {"cut-in-header-size", &cuts[2], kRead, "Stream read error"},
      {"cut-in-info-header", &cuts[3], kRead, "Stream read error"},
      {"cut-at-info-header-end", &cuts[4], kRead, "Stream read error"},
      {"cut-in-palette", &cuts[5], kRead, "Stream read error"},
      {"cut-in-pixel-data", &cuts[6], kRead, "Stream read error"},
  };
  for (const Case& c : cases) {
    if (c.bytes) Put(c.name + ".bmp", *c.bytes);
    TBitmap bitmap;
    try {
      bitmap.LoadFromFile(PatternImagePath(c.name));
      ADD_FAILURE() << c.name << " loaded";
    } catch (const EImageFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.text) << c.name;
      const bool rightKind = c.kind == kOpen ? dynamic_cast<const EFOpenError*>(&error) != nullptr
                             : c.kind == kInvalid
                                 ? dynamic_cast<const EInvalidGraphic*>(&error) != nullptr
                                 : dynamic_cast<const EReadError*>(&error) != nullptr;
      EXPECT_TRUE(rightKind) << c.name;
    }
  }
}

TEST_F(BitmapFileTest, AnEmptyNameIsTheCurrentDirectory) {
  TBitmap bitmap;
  try {
    bitmap.LoadFromFile("");
    ADD_FAILURE() << "an empty name loaded";
  } catch (const EFOpenError& error) {
    EXPECT_EQ(std::string(error.what()),
              OpenErrorText(Utf8String(fs::current_path()), NoSuchPathReason()));
  }
}

TEST_F(BitmapFileTest, AFailedLoadKeepsThePreviousImage) {
  Put("small.bmp", SmallImage().Bytes());
  Put("bad.bmp", {'B', 'M', 0, 0});
  TBitmap bitmap;
  bitmap.LoadFromFile("Picture/small.bmp");
  EXPECT_THROW(bitmap.LoadFromFile("Picture/bad.bmp"), EReadError);
  EXPECT_THROW(bitmap.LoadFromFile("Picture/none.bmp"), EFOpenError);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Pixels(1, 0), clBlack);
}

// References that train as wholly not black: an empty file (every pixel outside the image,
// so invalid) and an image of near-black (1, 1, 1).
TEST_F(BitmapFileTest, ReferencesWithoutBlackTrainAsAllNotBlack) {
  const struct {
    std::string name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty file", {}},
      {"near black", EncodeBmp24(TImage{100, 100, std::vector<TColor>(10000, RgbColor(1, 1, 1))})},
  };
  for (const auto& c : cases) {
    Put("0.bmp", c.bytes);
    TBitmap bitmap;
    bitmap.LoadFromFile(PatternImagePath("0"));
    if (c.bytes.empty()) {
      EXPECT_EQ(bitmap.Width(), 0);
      EXPECT_EQ(bitmap.Pixels(0, 0), clInvalid);
    }
    ResetNetwork();
    StorePrototype(0, bitmap);
    for (float w : Prototypes[0].Weights) ASSERT_EQ(w, kWeightNotBlack) << c.name;
    ResetNetwork();
  }
}

// Training reads Picture/0.bmp .. 5.bmp in order, as the windows and the command line train:
// an empty reference stores a prototype wholly not black, and the first reference that fails
// ends it, the prototypes before it replaced and those from it on as they were.
TEST_F(BitmapFileTest, TrainingStoresTheReferencesInOrderUntilOneFails) {
  const auto black = [](int k) {  // reference k: its top k + 1 rows black
    std::vector<TColor> pixels(10000, clWhite);
    std::fill_n(pixels.begin(), 100 * (k + 1), clBlack);
    return EncodeBmp24(TImage{100, 100, pixels});
  };
  const auto blackRows = [](int k) {  // of prototype k, as stored
    int rows = 0;
    while (rows < kPatternSide && Prototypes[k].Weights[rows] == kWeightBlack) ++rows;
    return rows;
  };
  for (int k = 0; k < kPrototypeCount; ++k) Put(std::to_string(k) + ".bmp", black(k));
  Put("2.bmp", {});
  ResetNetwork();
  TrainFromReferenceImages();
  for (int k = 0; k < kPrototypeCount; ++k) EXPECT_EQ(blackRows(k), k == 2 ? 0 : k + 1) << k;
  for (float w : Prototypes[2].Weights) ASSERT_EQ(w, kWeightNotBlack) << "the empty reference";

  // Trained again with reference 3 missing and the others changed: 0 .. 2 anew, 3 .. 5 kept.
  for (int k = 0; k < kPrototypeCount; ++k) Put(std::to_string(k) + ".bmp", black(5 - k));
  fs::remove(dir_.path() / "Picture" / "3.bmp");
  EXPECT_THROW(TrainFromReferenceImages(), EFOpenError);
  const int expected[] = {6, 5, 4, 4, 5, 6};
  for (int k = 0; k < kPrototypeCount; ++k) EXPECT_EQ(blackRows(k), expected[k]) << k;
  ResetNetwork();
}

TEST_F(BitmapFileTest, NamesWithSpacesAndCyrillicLettersAreUsedAsGiven) {
  for (const std::string name : {"мой образ", " 2", ""}) {
    Put(name + ".bmp", SmallImage().Bytes());
    TBitmap bitmap;
    bitmap.LoadFromFile(PatternImagePath(name));
    EXPECT_EQ(bitmap.Pixels(1, 0), clBlack) << name;
  }
}

// A bottom-up 24-bit image of `width` x `height`, black where (x + y) % 3 == 0.
TBmpFixture Stripes(int width, int height) {
  TBmpFixture f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = 24;
  const int stride = (width * 3 + 3) / 4 * 4;
  f.pixelData.assign(static_cast<std::size_t>(stride) * height, 255);
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x)
      if ((x + height - 1 - row) % 3 == 0)
        for (int c = 0; c < 3; ++c)
          f.pixelData[static_cast<std::size_t>(row * stride + 3 * x + c)] = 0;
  return f;
}

// A file of 1000 bytes asked for bytes at or past its end holds none there, and still reaches
// the sizes its bytes do and no other. `open` opens a fresh one in the reader, and gives what
// must last while it is read.
template <class Open>
void ExpectTheSizeKeptPastTheEnd(const char* what, const Open& open) {
  for (const std::uint64_t past : {std::uint64_t{1000}, std::uint64_t{5000}}) {
    TImageFileReader file;
    const auto lasting = open(file);
    ASSERT_EQ(file.Bytes(0, 1).size(), 1u) << what;
    EXPECT_TRUE(file.Bytes(past, 10).empty()) << what << ", from " << past;
    EXPECT_TRUE(file.Reaches(1000)) << what << ", from " << past;
    for (const std::uint64_t size : {std::uint64_t{1001}, std::uint64_t{3000}})
      EXPECT_FALSE(file.Reaches(size)) << what << ", from " << past << ": " << size;
  }
}

TEST(ImageFileReading, BytesAskedPastTheEndLeaveTheFilesSizeAsItIs) {
  TTempDir dir;
  const std::string path = Utf8String(dir.path() / "bytes.bin");
  WriteBytes(dir.path() / "bytes.bin", std::vector<std::uint8_t>(1000, 0xAB));
  ExpectTheSizeKeptPastTheEnd("a file on disk", [&](TImageFileReader& file) {
    file.Open(path);
    return path;
  });
}

// A regular file is read wherever its rows lie: the limit a pipe is read to does not stop it.
// A 30000 x 50000 24-bit image takes 4.5 GB, the block's rows, stored last, all past 4 GiB; the
// file is sparse, its bytes on disk the headers and the block's, and reached by seeking.
TEST_F(BitmapFileTest, ARegularFileIsReadPastTheLimitOfAPipe) {
  TBmpFixture f;
  f.width = 30000;
  f.height = 50000;
  f.bitsPerPixel = 24;
  const std::vector<std::uint8_t> headers = f.Bytes();
  const std::uint64_t stride = 3 * 30000;
  const std::uint64_t size = headers.size() + stride * 50000;
  const std::uint64_t blockStart = headers.size() + stride * (50000 - kPatternSide);
  ASSERT_GT(blockStart, kMaxBytesReadThrough);
  // The block's pixels: black where (x + y) % 7 == 0, white elsewhere.
  TImage block{kPatternSide, kPatternSide, std::vector<TColor>(kPatternSide * kPatternSide)};
  {
    std::ofstream out(dir_.path() / "Picture" / "huge.bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(headers.data()),
              static_cast<std::streamsize>(headers.size()));
    for (int y = 0; y < kPatternSide; ++y) {
      std::vector<std::uint8_t> row(3 * kPatternSide);
      for (int x = 0; x < kPatternSide; ++x) {
        const TColor color = (x + y) % 7 == 0 ? clBlack : clWhite;
        block.Pixels[static_cast<std::size_t>(y * kPatternSide + x)] = color;
        std::fill_n(row.begin() + 3 * x, 3, RedOf(color));
      }
      out.seekp(static_cast<std::streamoff>(blockStart + (kPatternSide - 1 - y) * stride));
      out.write(reinterpret_cast<const char*>(row.data()),
                static_cast<std::streamsize>(row.size()));
    }
  }
  fs::resize_file(dir_.path() / "Picture" / "huge.bmp", size);

  TBitmap bitmap;
  bitmap.LoadFromFile(PatternImagePath("huge"));
  EXPECT_EQ(bitmap.Image().Pixels, block.Pixels);
  EXPECT_EQ(LoadPatternBits(PatternImagePath("huge")), BlackBitsThroughCanvas(block));
}

// A last row without its padding is still the whole image: only the bytes a row uses count.
TEST_F(BitmapFileTest, TheLastRowNeedsNoPadding) {
  TBmpFixture f;
  f.width = 3;
  f.height = 2;
  f.bitsPerPixel = 24;
  // Rows of 9 bytes padded to 12; the top row, stored last, has no padding.
  f.pixelData = {255, 255,          255, 0, 0, 0, 255, 255, 255, 0,  0,
                 0,   /* top: */ 0, 0,   0, 0, 0, 255, 255, 255, 255};
  const std::vector<std::uint8_t> bytes = f.Bytes();
  TImage image;
  ASSERT_EQ(DecodeWhole(bytes, image), BmpStatus::Ok);
  EXPECT_EQ(image.Pixels, (std::vector<TColor>{clBlack, RgbColor(255, 0, 0), clWhite,  //
                                               clWhite, clBlack, clWhite}));
  Put("unpadded.bmp", bytes);
  TBitmap bitmap;
  bitmap.LoadFromFile(PatternImagePath("unpadded"));
  EXPECT_EQ(bitmap.Pixels(1, 1), clBlack);
  EXPECT_EQ(bitmap.Pixels(2, 0), clWhite);
}

// A run-length stream may carry any number of codes that draw nothing before its end: a file
// read from disk gets what its whole bytes earn, the image or the error, however long it is.
TEST_F(BitmapFileTest, RunLengthFilesGetWhatTheirWholeBytesEarn) {
  const auto runLength = [](std::uint32_t compression, std::uint16_t bits,
                            std::vector<std::uint8_t> start, std::vector<std::uint8_t> end) {
    TBmpFixture f = SmallImage();
    f.compression = compression;
    f.bitsPerPixel = bits;
    f.pixelData = std::move(start);
    for (int spare = 0; spare < 60; ++spare) f.pixelData.insert(f.pixelData.end(), {0, 2, 0, 0});
    f.pixelData.insert(f.pixelData.end(), end.begin(), end.end());
    return f.Bytes();
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    BmpStatus earned;
  } cases[] = {
      {"RLE8 ending after spare moves", runLength(1, 8, {3, 1, 0, 0}, {0, 1}), BmpStatus::Ok},
      {"RLE4 with an index beyond the palette after them",
       runLength(2, 4, {3, 0x10, 0, 0}, {2, 0x77, 0, 1}), BmpStatus::NotValid},
      {"RLE8 without its end", runLength(1, 8, {3, 1, 0, 0}, {}), BmpStatus::Truncated},
  };
  for (const auto& c : cases) {
    TImage whole;
    ASSERT_EQ(DecodeWhole(c.bytes, whole), c.earned) << c.what;
    Put("rle.bmp", c.bytes);
    TBitmap bitmap;
    try {
      bitmap.LoadFromFile(PatternImagePath("rle"));
      EXPECT_EQ(c.earned, BmpStatus::Ok) << c.what;
      EXPECT_EQ(bitmap.Image().Pixels, whole.Pixels) << c.what;
      EXPECT_EQ(LoadPatternBits(PatternImagePath("rle")), BlackBitsThroughCanvas(whole)) << c.what;
    } catch (const EInvalidGraphic&) {
      EXPECT_EQ(c.earned, BmpStatus::NotValid) << c.what;
    } catch (const EReadError&) {
      EXPECT_EQ(c.earned, BmpStatus::Truncated) << c.what;
    }
  }
}

// Every byte of a file, taken through its source as a decoder that wanted them all would.
std::string AllBytes(TByteSource& file) {
  std::string all;
  for (std::uint64_t at = 0;;) {
    const std::span<const std::uint8_t> bytes = file.Bytes(at, TByteSource::kWindowBytes);
    if (bytes.empty()) return all;
    all.append(bytes.begin(), bytes.end());
    at += bytes.size();
  }
}
std::string ReadAll(TImageFileReader& reader, const std::string& path) {
  reader.Open(path);
  return AllBytes(reader);
}

// What reading a file gives: its bytes, or the kind and text of the error.
template <class Read>
std::string Outcome(const Read& read) {
  std::string outcome;
  try {
    outcome = read();
  } catch (const EFOpenError& error) {
    outcome = "open error: ";
    outcome += error.what();
  } catch (const EImageFileError& error) {
    outcome = "other error: ";
    outcome += error.what();
  }
  return outcome;
}

// A file told apart from the others by its red: image k's red is k.
std::vector<std::uint8_t> NumberedImage(std::uint8_t k) {
  TBmpFixture f = SmallImage();
  f.palette[2] = RgbColor(k, 0, 0);
  return f.Bytes();
}

// A batch's reader reads each name as the file its path names at that moment, whatever it read
// before (a large file, a folder whose name another's begins with, one inside it, the current
// directory, a full path, a name that fails): a file replaced, or a folder renamed away and
// made anew under its old name, is read anew.
TEST_F(BitmapFileTest, AReaderReadsWhatEachPathNamesAtThatMoment) {
  for (const char* folder : {"a", "ab", "a/b"}) fs::create_directories(dir_.path() / folder);
  std::uint8_t next = 1;
  for (const char* name : {"a/1.bmp", "a/2.bmp", "ab/1.bmp", "a/b/1.bmp", "top.bmp"})
    WriteBytes(dir_.path() / name, NumberedImage(next++));
  const std::vector<std::uint8_t> large = Stripes(400, 600).Bytes();
  WriteBytes(dir_.path() / "large.bmp", large);
  const std::string full = Utf8String(dir_.path() / "a" / "2.bmp");
  const auto image = [](std::uint8_t k) {
    const std::vector<std::uint8_t> bytes = NumberedImage(k);
    return std::string(bytes.begin(), bytes.end());
  };
  const auto openError = [&](const std::string& name, const std::string& reason) {
    return "open error: " + OpenErrorText(FullPathIn(dir_.path(), name), reason);
  };
  // Read in this order, one reader for all.
  const struct {
    std::string name, outcome;
  } reads[] = {
      {"large.bmp", std::string(large.begin(), large.end())},
      {"a/1.bmp", image(1)},
      {"a/2.bmp", image(2)},
      {"ab/1.bmp", image(3)},
      {"a/b/1.bmp", image(4)},
      {"a/1.bmp", image(1)},
      {"top.bmp", image(5)},
      {full, image(2)},
      {"a/missing.bmp", openError("a/missing.bmp", NoSuchFileReason())},
      {"a/1.bmp", image(1)},
      {"missing/1.bmp", openError("missing/1.bmp", NoSuchPathReason())},
      {"a/b", openError("a/b", DirectoryReason())},
      {"./a/1.bmp", image(1)},
      {"a//2.bmp", image(2)},
  };
  TImageFileReader reader;
  for (const auto& read : reads)
    EXPECT_EQ(Outcome([&] { return ReadAll(reader, read.name); }), read.outcome) << read.name;

  WriteBytes(dir_.path() / "a" / "1.bmp", NumberedImage(99));
  EXPECT_EQ(Outcome([&] { return ReadAll(reader, "a/1.bmp"); }), image(99)) << "a file replaced";
  fs::rename(dir_.path() / "a", dir_.path() / "old-a");
  fs::create_directory(dir_.path() / "a");
  WriteBytes(dir_.path() / "a" / "1.bmp", NumberedImage(77));
  EXPECT_EQ(Outcome([&] { return ReadAll(reader, "a/1.bmp"); }), image(77)) << "a folder made anew";
  EXPECT_EQ(Outcome([&] { return ReadAll(reader, "a/2.bmp"); }),
            openError("a/2.bmp", NoSuchFileReason()))
      << "a name the new folder lacks";

  // Decoded, which seeks to the block's rows, each large file is read as itself, whatever the
  // size of the one before.
  WriteBytes(dir_.path() / "larger.bmp", Stripes(400, 2000).Bytes());
  for (const char* name : {"large.bmp", "larger.bmp", "large.bmp"}) {
    reader.Open(name);
    TImage decoded;
    ASSERT_EQ(DecodeBmp(reader, TBlockSize{}, decoded), BmpStatus::Ok) << name;
    TBitmap alone;
    alone.LoadFromFile(name);
    EXPECT_EQ(decoded.Pixels, alone.Image().Pixels) << name;
  }
}

#if !defined(_WIN32)
// The number the next descriptor opened would get: all below it are in use.
int LowestFreeDescriptor() {
  const int fd = ::open("/dev/null", O_RDONLY);
  if (fd >= 0) ::close(fd);
  return fd;
}

// A batch's reader holds the one file it reads, whatever each earned, and nothing once it is
// gone; a file loaded alone is closed before the load returns. A batch over many folders and
// files does not run out of descriptors. The lowest free descriptor tells how many are held.
TEST_F(BitmapFileTest, AReaderHoldsOneFileAtMost) {
  Put("cut.bmp", {'B', 'M', 0, 0});
  Put("not-bm.bmp", {'X', 'M', 0, 0});
  fs::create_directory(dir_.path() / "Picture" / "folder.bmp");
  const int before = LowestFreeDescriptor();
  {
    TImageFileReader reader;
    for (int k = 0; k < 20; ++k) {
      const std::string folder = "f" + std::to_string(k);
      fs::create_directory(dir_.path() / folder);
      WriteBytes(dir_.path() / folder / "x.bmp", NumberedImage(static_cast<std::uint8_t>(k)));
      for (const std::string& name : {folder + "/x.bmp", folder + "/x.bmp", PatternImagePath("cut"),
                                      PatternImagePath("folder"), std::string("none.bmp")}) {
        Outcome([&] { return ReadAll(reader, name); });
        EXPECT_LE(LowestFreeDescriptor(), before + 1) << name;
      }
    }
  }
  EXPECT_EQ(LowestFreeDescriptor(), before);
  // Loaded alone, whatever it earns, a file is closed before the load returns.
  for (const char* name :
       {"f0/x.bmp", "Picture/cut.bmp", "Picture/not-bm.bmp", "Picture/folder.bmp", "none.bmp"}) {
    try {
      TBitmap().LoadFromFile(name);
    } catch (const EImageFileError&) {
    }
    try {
      LoadPatternBits(name);
    } catch (const EImageFileError&) {
    }
    EXPECT_EQ(LowestFreeDescriptor(), before) << name;
  }
}

// A process allowed only one more descriptor still reads a whole batch through a reader: each
// file is closed before the next is opened.
TEST_F(BitmapFileTest, AReaderReadsOnWhereDescriptorsRunShort) {
  for (std::uint8_t k = 0; k < 12; ++k) Put(std::to_string(k) + ".bmp", NumberedImage(k));
  {
    // UndefinedBehaviorSanitizer checks an object's dynamic type through a pipe the first time
    // it meets it: one file read first, while descriptors are plenty.
    TImageFileReader first;
    ReadAll(first, PatternImagePath("0"));
  }
  const int lowestFree = LowestFreeDescriptor();
  ASSERT_GE(lowestFree, 0);
  rlimit allowed{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &allowed), 0);
  const rlimit few{static_cast<rlim_t>(lowestFree + 1), allowed.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
  std::vector<std::string> outcomes;
  {
    TImageFileReader reader;
    for (std::uint8_t k = 0; k < 12; ++k)
      outcomes.push_back(
          Outcome([&] { return ReadAll(reader, PatternImagePath(std::to_string(k))); }));
  }
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &allowed), 0);
  for (std::uint8_t k = 0; k < 12; ++k) {
    const std::vector<std::uint8_t> image = NumberedImage(k);
    EXPECT_EQ(outcomes[k], std::string(image.begin(), image.end())) << int{k};
  }
}

// Devices are judged by their first bytes instead of being read on; endless zeros are no
// bitmap, and neither, almost surely, is noise.
TEST_F(BitmapFileTest, DevicesAreRefusedByTheirFirstBytes) {
  fs::create_symlink("/dev/zero", dir_.path() / "Picture" / "zero.bmp");
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromFile("/dev/zero"), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromFile(PatternImagePath("zero")), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromFile("/dev/urandom"), EImageFileError);
}

// A FIFO is read once its writer comes, however late: one that never comes is a read error
// after the time a silent writer gets, never an empty image. A pipe delivers all its writer
// sends, however slowly.
TEST_F(BitmapFileTest, FifosAndPipesAreReadWithoutHanging) {
  const fs::path fifo = dir_.path() / "Picture" / "fifo.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::uint8_t> image = SmallImage().Bytes();
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromFile("Picture/fifo.bmp"), EReadError) << "no writer ever";
  EXPECT_EQ(bitmap.Width(), 0);
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Only while the reader has the FIFO open can a writer open it; given up after a while,
    // should the reader be gone.
    int writer = -1;
    for (int tries = 0; writer < 0 && tries < 500; ++tries) {
      writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (writer < 0) return;
    EXPECT_EQ(::write(writer, image.data(), image.size()), static_cast<ssize_t>(image.size()));
    ::close(writer);
  });
  try {
    bitmap.LoadFromFile("Picture/fifo.bmp");
  } catch (const EImageFileError& error) {
    ADD_FAILURE() << "a writer that came late: " << error.what();
  }
  late.join();
  EXPECT_EQ(bitmap.Width(), 3) << "a writer that came late";

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (std::uint8_t byte : image) ASSERT_EQ(::write(ends[1], &byte, 1), 1);
    ::close(ends[1]);
  });
  TBitmap slow;
  slow.LoadFromFile("/dev/fd/" + std::to_string(ends[0]));
  writer.join();
  ::close(ends[0]);
  EXPECT_EQ(slow.Width(), 3);
  EXPECT_EQ(slow.Pixels(1, 0), clBlack);
}

// Reading stops where the headers say the data ends: a writer that keeps its pipe open after
// a whole image is not waited for, whatever the size of the image's headers (the largest, 124
// bytes, is what the first read of a pipe must wait for).
TEST_F(BitmapFileTest, ReadingStopsAtTheImagesEnd) {
  for (const std::uint32_t header : {40u, 108u, 124u}) {
    TBmpFixture image = SmallImage();
    image.infoHeaderSize = header;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::vector<std::uint8_t> bytes = image.Bytes();
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    TBitmap bitmap;
    try {
      bitmap.LoadFromFile("/dev/fd/" + std::to_string(ends[0]));
    } catch (const EImageFileError& error) {
      ADD_FAILURE() << header << "-byte header: " << error.what();
    }
    ::close(ends[1]);
    ::close(ends[0]);
    EXPECT_EQ(bitmap.Width(), 3) << header;
    EXPECT_EQ(bitmap.Pixels(1, 0), clBlack) << header;
  }
}

// A FIFO whose writer holds it open but falls silent, before anything or in the middle of the
// headers, fails after a few seconds instead of freezing the program.
TEST_F(BitmapFileTest, ASilentWriterEndsInAReadError) {
  const fs::path fifo = dir_.path() / "Picture" / "silent.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::size_t sent : {std::size_t{0}, std::size_t{20}}) {
    // Open for both reading and writing: a writer that is there before the program opens it.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::vector<std::uint8_t> bytes = SmallImage().Bytes();
    if (sent > 0) {
      ASSERT_EQ(::write(writer, bytes.data(), sent), static_cast<ssize_t>(sent));
    }
    TBitmap bitmap;
    try {
      bitmap.LoadFromFile("Picture/silent.bmp");
      ADD_FAILURE() << "a silent FIFO loaded after " << sent << " bytes";
    } catch (const EReadError& error) {
      EXPECT_EQ(std::string(error.what()), "Stream read error");
    }
    ::close(writer);
  }
}

// A writer that never falls silent yet sends its image a byte now and then is not waited for
// without end: its image's last bytes, one every 1.5 s, would come after more than 7 s (the last
// three may be a row's padding, which is not read), later than a pipe is waited for in all.
TEST_F(BitmapFileTest, ATricklingWriterEndsInAReadError) {
  const std::vector<std::uint8_t> bytes = SmallImage().Bytes();
  constexpr std::size_t kTrickled = 8;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size() - kTrickled),
            static_cast<ssize_t>(bytes.size() - kTrickled));
  std::atomic<bool> done = false;
  std::thread writer([&] {
    for (std::size_t i = bytes.size() - kTrickled; i < bytes.size() && !done; ++i) {
      for (int slice = 0; slice < 15 && !done; ++slice)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!done) {
        ASSERT_EQ(::write(ends[1], &bytes[i], 1), 1);
      }
    }
  });
  TBitmap bitmap;
  try {
    bitmap.LoadFromFile("/dev/fd/" + std::to_string(ends[0]));
    ADD_FAILURE() << "a trickling pipe loaded";
  } catch (const EReadError& error) {
    EXPECT_EQ(std::string(error.what()), "Stream read error");
  }
  done = true;
  writer.join();
  for (int end : ends) ::close(end);
}

// What the process has read so far, as Linux counts it: read calls and the bytes they brought.
struct TReadCounts {
  std::uint64_t calls = 0, bytes = 0;
};

// The reads made from the moment this is made, the one that takes its own count aside.
class TReadCounter {
 public:
  TReadCounter() : start_(Sample()) {}
  bool Counts() const { return start_.has_value(); }
  TReadCounts Since() const {
    const std::optional<TSample> now = Sample();
    if (!now || !start_) return {};
    return {now->counts.calls - start_->counts.calls - 1,
            now->counts.bytes - start_->counts.bytes - start_->textBytes};
  }

 private:
  // The counts as the system gives them, before the read that takes them: that read is counted
  // in the next sample, with its calls and bytes.
  struct TSample {
    TReadCounts counts;
    std::uint64_t textBytes = 0;
  };
  static std::optional<TSample> Sample() {
    const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char text[1024];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return std::nullopt;
    text[got] = '\0';
    unsigned long long bytes = 0, calls = 0;
    const char* rchar = std::strstr(text, "rchar:");
    const char* syscr = std::strstr(text, "syscr:");
    if (!rchar || !syscr || std::sscanf(rchar, "rchar: %llu", &bytes) != 1 ||
        std::sscanf(syscr, "syscr: %llu", &calls) != 1)
      return std::nullopt;
    return TSample{{calls, bytes}, static_cast<std::uint64_t>(got)};
  }
  std::optional<TSample> start_;
};

// What reading a file costs: an ordinary image file one read, and a second only where it ends
// before the image does; a large one the few reads the block's rows need, sought where they lie;
// a pipe its bytes up to the image's end and not one read further, however it trickles and
// whether it would send more. Each decodes to what its bytes hold.
TEST(ImageFileReading, ReadsWhatTheImageNeedsAndNoMore) {
  if (!TReadCounter().Counts()) GTEST_SKIP() << "the system does not count a process's reads";
  const std::vector<std::uint8_t> small = [] {
    TBmpFixture f = SmallImage();
    f.infoHeaderSize = 124;
    return f.Bytes();
  }();
  // 720 KB in rows of 1200 bytes, the block's 100 last.
  const std::vector<std::uint8_t> large = Stripes(400, 600).Bytes();
  std::vector<std::uint8_t> longer = small;
  longer.resize(small.size() + 300000, 0xAB);
  const std::vector<std::uint8_t> cut(small.begin(), small.end() - 3);
  const std::size_t window = TByteSource::kWindowBytes;
  enum Kind { kFile, kTricklingEndlessPipe, kPipe };
  const struct {
    const char* name;
    const std::vector<std::uint8_t>& file;
    Kind kind;
    BmpStatus status;
    int reads;  // -1: not counted
    std::size_t mostRead;
  } cases[] = {
      {"a small file", small, kFile, BmpStatus::Ok, 1, small.size()},
      {"a small file and more after it", longer, kFile, BmpStatus::Ok, 1, window},
      {"a file cut short", cut, kFile, BmpStatus::Truncated, 2, cut.size()},
      {"a large file", large, kFile, BmpStatus::Ok, -1, window + 100 * 1200},
      {"a pipe that trickles and never ends", small, kTricklingEndlessPipe, BmpStatus::Ok, -1,
       small.size() + 6},
      {"a large pipe, read through", large, kPipe, BmpStatus::Ok, -1, large.size()},
  };
  TTempDir dir;
  const std::string path = Utf8String(dir.path() / "image.bmp");
  {
    // The sanitizers' first look at a type may read a pipe of their own: done here, uncounted.
    WriteBytes(dir.path() / "image.bmp", small);
    TImageFileReader file;
    file.Open(path);
    TImage decoded;
    DecodeBmp(file, TBlockSize{}, decoded);
  }
  for (const auto& c : cases) {
    WriteBytes(dir.path() / "image.bmp", c.file);
    std::optional<TFedPipe> pipe;
    if (c.kind == kTricklingEndlessPipe)
      pipe.emplace(TPipeFeed{c.file, c.file.size() + (1 << 20), 0xAB, 7, true, true});
    if (c.kind == kPipe) pipe.emplace(TPipeFeed{c.file, c.file.size()});
    TImageFileReader file;
    file.Open(pipe ? pipe->Path() : path);
    TImage decoded;
    const TReadCounter counter;
    EXPECT_EQ(DecodeBmp(file, TBlockSize{}, decoded), c.status) << c.name;
    const TReadCounts read = counter.Since();
    if (c.reads >= 0) {
      EXPECT_EQ(read.calls, static_cast<std::uint64_t>(c.reads)) << c.name;
    }
    EXPECT_LE(read.bytes, c.mostRead) << c.name;
    if (c.status != BmpStatus::Ok) continue;
    TImage whole;
    ASSERT_EQ(DecodeBlock(c.file, TBlockSize{}, whole), BmpStatus::Ok) << c.name;
    EXPECT_EQ(decoded.Pixels, whole.Pixels) << c.name;
  }
}

TEST(ImageFileReading, BytesAskedPastAPipesEndLeaveItsSizeAsItIs) {
  ExpectTheSizeKeptPastTheEnd("a pipe", [](TImageFileReader& file) {
    auto pipe = std::make_unique<TFedPipe>(TPipeFeed{{}, 1000, 0xAB});
    file.Open(pipe->Path());
    return pipe;
  });
}

#else
// Windows has no such files by name; its devices (the console, NUL) could wait for input that
// never comes, or be read as an endless nothing, so only disk files are read.
TEST(ImageFileReading, ReadsWhatTheImageNeedsAndNoMore) {
  GTEST_SKIP() << "the reads are counted as Linux counts them";
}

TEST(ImageFileReading, BytesAskedPastAPipesEndLeaveItsSizeAsItIs) {
  GTEST_SKIP() << "a pipe opened by name is a POSIX facility";
}

TEST_F(BitmapFileTest, AReaderHoldsOneFileAtMost) {
  GTEST_SKIP() << "the files held are counted as POSIX descriptors";
}

TEST_F(BitmapFileTest, AReaderReadsOnWhereDescriptorsRunShort) {
  GTEST_SKIP() << "a limit on descriptors is a POSIX facility";
}

TEST_F(BitmapFileTest, DevicesAreRefusedAsNoBitmap) {
  TBitmap bitmap;
  for (const char* device : {"NUL", "nul.bmp", "CONIN$"})
    EXPECT_THROW(bitmap.LoadFromFile(device), EImageFileError) << device;
  try {
    bitmap.LoadFromFile("NUL");
    ADD_FAILURE() << "NUL loaded";
  } catch (const EInvalidGraphic& error) {
    EXPECT_EQ(std::string(error.what()), "Bitmap image is not valid");
  }
}

TEST_F(BitmapFileTest, FifosAndPipesAreReadWithoutHanging) {
  GTEST_SKIP() << "FIFOs and pipes opened by name are POSIX facilities";
}

TEST_F(BitmapFileTest, ReadingStopsAtTheImagesEnd) {
  GTEST_SKIP() << "it is seen with a pipe that stays open, opened by name, a POSIX facility";
}

TEST_F(BitmapFileTest, ASilentWriterEndsInAReadError) {
  GTEST_SKIP() << "a FIFO whose writer falls silent is a POSIX facility";
}

TEST_F(BitmapFileTest, ATricklingWriterEndsInAReadError) {
  GTEST_SKIP() << "a pipe opened by name is a POSIX facility";
}
#endif

TEST_F(BitmapFileTest, PathsResolveAgainstTheCurrentDirectory) {
  Put("small.bmp", SmallImage().Bytes());
  TTempDir elsewhere;
  TCurrentDir inElsewhere(elsewhere.path());
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromFile("Picture/small.bmp"), EFOpenError);
}

}  // namespace
}  // namespace nelt::testing
