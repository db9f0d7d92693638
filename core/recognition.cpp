// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recognition.h"

#include <string>

#include "core/bitmap.h"
#include "core/image_files.h"
#include "core/network.h"

namespace nelt {

void TrainFromReferenceImages(const std::string& folder) {
  for (int n = 0; n < kPrototypeCount; ++n) {
    const std::string path = PatternImagePath(std::to_string(n));
    StorePrototype(n, LoadPatternBits(folder.empty() ? path : folder + "/" + path));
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
