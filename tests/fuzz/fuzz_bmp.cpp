// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes through the BMP reader, decoded to a picture box's block of colours
// and to the pattern block's black bits, which must be those of the colours read through the
// image's canvas; a refused file must leave the image and the bits as they were, and a file
// read whole must have been read without asking for a byte past its end, which a pipe held
// open would never send. Crashes, overruns and leaks are caught by the sanitizers; an
// allocation beyond -malloc_limit_mb counts as a failure too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/bitmap.h"
#include "core/bmp/bmp_decoder.h"
#include "tests/test_canvas.h"

namespace {

// A file in memory, all of it at hand, that notes whether anything past its end was asked for.
class TFileThatEnds final : public nelt::TByteSource {
 public:
  explicit TFileThatEnds(std::span<const std::uint8_t> file) : file_(file) {
    Hold(0, file.data(), file.size());
  }
  bool Reaches(std::uint64_t size) override {
    askedPastTheEnd |= size > file_.size();
    return size <= file_.size();
  }
  bool askedPastTheEnd = false;

 private:
  // Only what lies past the bytes at hand comes here.
  std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t) override {
    askedPastTheEnd = true;
    return offset < file_.size() ? file_.subspan(static_cast<std::size_t>(offset))
                                 : std::span<const std::uint8_t>{};
  }
  std::span<const std::uint8_t> file_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nelt::TImage before{1, 1, {nelt::RgbColor(1, 2, 3)}};
  nelt::TImage image = before;
  TFileThatEnds forColors(std::span(data, size));
  const nelt::BmpStatus status = nelt::DecodeBmp(forColors, nelt::TBlockSize{105, 105}, image);
  if (status == nelt::BmpStatus::Ok) {
    const std::size_t expected = static_cast<std::size_t>(image.Width) * image.Height;
    if (image.Pixels.size() != expected) std::abort();
  } else if (image.Width != before.Width || image.Height != before.Height ||
             image.Pixels != before.Pixels) {
    std::abort();
  }
  nelt::TPatternBits bits;
  bits.fill(0x5555555555555555);
  const nelt::TPatternBits bitsBefore = bits;
  TFileThatEnds forBits(std::span(data, size));
  if (nelt::DecodeBmpBlackBits(forBits, bits) != status) std::abort();
  if (status != nelt::BmpStatus::Ok && bits != bitsBefore) std::abort();
  // An empty file is told by asking for its first byte.
  if (status == nelt::BmpStatus::Ok && size > 0 &&
      (forColors.askedPastTheEnd || forBits.askedPastTheEnd))
    std::abort();
  if (status == nelt::BmpStatus::Ok && bits != nelt::testing::BlackBitsThroughCanvas(image))
    std::abort();
  return 0;
}
