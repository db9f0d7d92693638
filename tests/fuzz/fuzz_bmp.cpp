// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes through the BMP reader, decoded to a picture box's block of colours
// and straight to the pattern block's black bits, which must agree. Crashes, overruns and leaks are
// caught by the sanitizers; an allocation beyond -malloc_limit_mb counts as a failure too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/bitmap.h"
#include "core/bmp_decoder.h"
#include "tests/test_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nelt::TImage image;
  nelt::TMemoryBytes forColors(std::span(data, size));
  const nelt::BmpStatus status = nelt::DecodeBmp(forColors, nelt::TBlockSize{105, 105}, image);
  if (status == nelt::BmpStatus::Ok) {
    const std::size_t expected = static_cast<std::size_t>(image.Width) * image.Height;
    if (image.Pixels.size() != expected) std::abort();
  } else if (!image.Pixels.empty()) {
    std::abort();  // a refused file must leave the image alone
  }
  nelt::TPatternBits bits{};
  nelt::TMemoryBytes forBits(std::span(data, size));
  if (nelt::DecodeBmpBlackBits(forBits, bits) != status) std::abort();
  if (status == nelt::BmpStatus::Ok && bits != nelt::testing::BlackBitsThroughCanvas(image))
    std::abort();
  return 0;
}
