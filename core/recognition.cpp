// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recognition.h"

#include <string>

#include "core/bitmap.h"
#include "core/image_files.h"
#include "core/network.h"

namespace nelt {

void TrainFromReferenceImages(const std::string& folder) {
  TBitmap bitmap;
  for (int n = 0; n < kPrototypeCount; ++n) {
    const std::string path = PatternImagePath(std::to_string(n));
    bitmap.LoadFromFile(folder.empty() ? path : folder + "/" + path);
    StorePrototype(n, bitmap);
  }
}

int Recognize(const TCanvas& canvas) {
  ScorePrototypes(canvas);
  RunCompetition();
  return SelectWinner();
}

int Recognize(const TPatternBits& input) {
  ScorePrototypes(input);
  RunCompetition();
  return SelectWinner();
}

}  // namespace nelt
