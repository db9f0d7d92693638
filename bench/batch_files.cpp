// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/batch_files.h"

#include <random>

#include "core/color.h"
#include "tools/bmp_write.h"
#include "tools/digit_strokes.h"

namespace nelt::bench {

// Renders each digit in memory, encodes it at its depth and writes it, filing the path in its
// depth's list and in the mixed one. One generator with a fixed seed feeds every choice, so an
// added or dropped draw changes all the files after it.
TBatchNames WriteBatchFiles(const std::filesystem::path& folder) {
  TBatchNames names;
  std::mt19937 random(3);
  std::uniform_int_distribution<int> digit(0, 5), shift(-6, 6), channel(0, 255);
  std::uniform_real_distribution<double> pen(1.0, 4.0);
  for (int i = 0; i < kBatchFiles; ++i) {
    const bool oneBit = i % 2 == 0;
    // The third channel stays at 255, so a random ground can never match the black digit.
    const TColor ground = oneBit ? clWhite
                                 : RgbColor(static_cast<std::uint8_t>(channel(random)),
                                            static_cast<std::uint8_t>(channel(random)), 255);
    const TImage image = RenderStrokes(DigitStrokes(digit(random)), pen(random), shift(random),
                                       shift(random), clBlack, ground);
    const std::string path = (folder / (std::to_string(i) + ".bmp")).string();
    WriteFileBytes(path, oneBit ? EncodeBmp1(image) : EncodeBmp24(image));
    (oneBit ? names.oneBit : names.twentyFourBit).push_back(path);
    names.mixed.push_back(path);
  }
  return names;
}

}  // namespace nelt::bench
