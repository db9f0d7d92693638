// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// make_seeds DIR: writes large inputs for the fuzzer to start from, of the kind the corpus
// lacks: run-length files of about 1 MiB that claim images of up to 16384 x 16384.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/bmp_fixture.h"

namespace {

// `pairs` runs of 255 pixels, then the end of the bitmap.
nelt::testing::TBmpFixture LongRuns(int width, int height, std::uint16_t bits, int pairs) {
  nelt::testing::TBmpFixture f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = bits;
  f.compression = bits == 8 ? 1 : 2;
  f.palette = {nelt::clWhite, nelt::clBlack};
  for (int i = 0; i < pairs; ++i) {
    f.pixelData.push_back(255);
    f.pixelData.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? 0x11 : 0));
  }
  f.pixelData.push_back(0);
  f.pixelData.push_back(1);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const struct {
    const char* name;
    nelt::testing::TBmpFixture fixture;
  } seeds[] = {
      {"rle8-16384x16384-1MiB.bmp", LongRuns(16384, 16384, 8, 512 * 1024)},
      {"rle8-4000x4000-1MiB.bmp", LongRuns(4000, 4000, 8, 512 * 1024)},
      {"rle4-8000x2000-512KiB.bmp", LongRuns(8000, 2000, 4, 256 * 1024)},
  };
  for (const auto& seed : seeds) {
    const std::vector<std::uint8_t> bytes = seed.fixture.Bytes();
    std::ofstream out(dir + "/" + seed.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make_seeds: cannot write %s\n", seed.name);
      return 1;
    }
  }
  return 0;
}
