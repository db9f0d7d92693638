// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP conformance corpus through our reader: g/ must match its reference renderings
// pixel for pixel, q/ must decode (matching any reference) or be refused, b/ must never
// crash, overrun or over-allocate (the sanitizer build and the fuzzer watch that part).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/bitmap.h"
#include "core/bmp/bmp_decoder.h"
#include "core/bmp/image_file_reader.h"
#include "tests/bmp_in_memory.h"
#include "tests/test_canvas.h"
#include "tests/test_files.h"

namespace nelt::testing {
namespace {

struct ManifestRow {
  std::string file;         // relative to the corpus, e.g. "g/pal1.bmp"
  std::string expectation;  // exact, decode-or-error or error-or-decode
  std::string reference;    // expected/NAME.ppm, or empty
};

std::vector<ManifestRow> ReadManifest() {
  std::vector<ManifestRow> rows;
  std::ifstream manifest(BmpSuiteDir() / "MANIFEST.tsv");
  std::string line;
  while (std::getline(manifest, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ManifestRow row;
    std::getline(fields, row.file, '\t');
    std::getline(fields, row.expectation, '\t');
    std::getline(fields, row.reference, '\t');
    rows.push_back(row);
  }
  return rows;
}

// A binary PPM (P6, maxval 255) as an image of TColor.
TImage ReadPpm(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  std::string header(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 64));
  std::istringstream fields(header);
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  fields >> magic >> width >> height >> maxval;
  const std::size_t start = static_cast<std::size_t>(fields.tellg()) + 1;
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(maxval, 255);
  const std::size_t count = std::size_t(width) * height;
  TImage image{width, height, {}};
  if (bytes.size() < start + 3 * count) {
    ADD_FAILURE() << path << " is cut short";
    return image;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* rgb = &bytes[start + 3 * i];
    image.Pixels.push_back(RgbColor(rgb[0], rgb[1], rgb[2]));
  }
  return image;
}

// The first differing pixel, or "" when the images are equal.
std::string FirstDifference(const TImage& actual, const TImage& expected) {
  if (actual.Width != expected.Width || actual.Height != expected.Height)
    return "size " + std::to_string(actual.Width) + "x" + std::to_string(actual.Height) +
           ", expected " + std::to_string(expected.Width) + "x" + std::to_string(expected.Height);
  for (std::size_t i = 0; i < actual.Pixels.size(); ++i) {
    if (actual.Pixels[i] != expected.Pixels[i]) {
      std::ostringstream text;
      text << "pixel (" << i % actual.Width << ", " << i / actual.Width << ") is 0x" << std::hex
           << actual.Pixels[i] << ", expected 0x" << expected.Pixels[i];
      return text.str();
    }
  }
  return "";
}

void PrintTo(const ManifestRow& row, std::ostream* out) { *out << row.file; }

// Its reference takes two of the 11-bit values to 8 bits off the rounding (v * 255 / max) that
// every other 10- and 11-bit value in the corpus follows: 64 pixels differ by one.
bool ReferenceIsNotReproducible(const std::string& file) { return file == "q/rgb32-111110.bmp"; }

class CorpusTest : public ::testing::TestWithParam<ManifestRow> {};
// Without the corpus there are no rows to run (the manifest test says why).
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusTest);

TEST_P(CorpusTest, DecodesAsExpected) {
  const ManifestRow& row = GetParam();
  const std::vector<std::uint8_t> bytes = ReadBytes(BmpSuiteDir() / row.file);
  TImage image;
  const BmpStatus status = DecodeWhole(bytes, image);
  if (row.expectation == "exact") {
    ASSERT_EQ(status, BmpStatus::Ok) << row.file;
  }
  if (status != BmpStatus::Ok) {
    EXPECT_EQ(image.Pixels.size(), 0u) << "a refused file leaves the image as it was";
    return;
  }
  ASSERT_EQ(image.Pixels.size(), std::size_t(image.Width) * image.Height);
  if (!row.reference.empty() && row.expectation != "error-or-decode" &&
      !ReferenceIsNotReproducible(row.file)) {
    EXPECT_EQ(FirstDifference(image, ReadPpm(BmpSuiteDir() / row.reference)), "") << row.file;
  }
}

// Read through the file reader (which reads only what the decoder asks for) every file decodes
// as it does from its whole bytes.
TEST_P(CorpusTest, ReadsTheSameThroughTheFileReader) {
  const ManifestRow& row = GetParam();
  const std::filesystem::path path = BmpSuiteDir() / row.file;
  TImage whole;
  const BmpStatus wholeStatus = DecodeWhole(ReadBytes(path), whole);
  TImage read;
  TImageFileReader file;
  file.Open(Utf8String(path));
  const BmpStatus readStatus = DecodeBmp(file, kWholeImage, read);
  ASSERT_EQ(readStatus, wholeStatus) << row.file;
  if (wholeStatus == BmpStatus::Ok) {
    EXPECT_EQ(FirstDifference(read, whole), "") << row.file;
  }
}

// Decoded to the pattern block's black bits, from the block's rows alone, every file gives the
// status it gives decoded whole, and the bits the whole image shows through its canvas.
TEST_P(CorpusTest, GivesTheSameBlackBitsAsTheWholeImage) {
  const ManifestRow& row = GetParam();
  const std::vector<std::uint8_t> bytes = ReadBytes(BmpSuiteDir() / row.file);
  TImage whole;
  const BmpStatus wholeStatus = DecodeWhole(bytes, whole);
  TPatternBits bits{};
  bits[0] = 0x5A;  // left as it was on failure
  const TPatternBits before = bits;
  ASSERT_EQ(DecodeBlackBits(bytes, bits), wholeStatus) << row.file;
  EXPECT_EQ(bits, wholeStatus == BmpStatus::Ok ? BlackBitsThroughCanvas(whole) : before)
      << row.file;
}

std::string RowName(const ::testing::TestParamInfo<ManifestRow>& info) {
  std::string name;
  for (char c : info.param.file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, CorpusTest, ::testing::ValuesIn(ReadManifest()), RowName);

TEST(CorpusManifest, ListsEveryFolder) {
  if (!BmpSuitePresent() && !BmpSuiteRequired())
    GTEST_SKIP() << "the BMP conformance corpus is not at " << BmpSuiteDir()
                 << "; name its folder with -DNELT_BMPSUITE_DIR to run its tests";
  int good = 0, questionable = 0, broken = 0;
  for (const ManifestRow& row : ReadManifest()) {
    good += row.file.starts_with("g/");
    questionable += row.file.starts_with("q/");
    broken += row.file.starts_with("b/");
  }
  EXPECT_GT(good, 20) << "corpus missing at " << BmpSuiteDir();
  EXPECT_GT(questionable, 20);
  EXPECT_GT(broken, 10);
}

}  // namespace
}  // namespace nelt::testing
