// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the shipped working folder: the six reference patterns Picture/0.bmp .. Picture/5.bmp,
// drawn in black strokes on white, and the pictures 0.bmp .. 5.bmp shown for each winner.
//
//   make_patterns DIR
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "core/image_paths.h"
#include "core/network.h"
#include "tools/bmp_write.h"
#include "tools/digit_strokes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_patterns DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "Picture");
    for (int digit = 0; digit < nelt::kPrototypeCount; ++digit) {
      const nelt::TImage reference = nelt::RenderReference(digit);
      nelt::WriteFileBytes((dir / nelt::PatternImagePath(std::to_string(digit))).string(),
                           nelt::EncodeBmp24(reference));
      nelt::WriteFileBytes((dir / nelt::ResultImagePath(digit)).string(),
                           nelt::EncodeBmp24(nelt::RenderResultPicture(reference)));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_patterns: %s\n", error.what());
    return 1;
  }
  return 0;
}
