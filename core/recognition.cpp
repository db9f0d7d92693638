// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recognition.h"

#include <string>

#include "core/bitmap.h"
#include "core/image_paths.h"
#include "core/network.h"

namespace nelt {

namespace {

// Trains the prototypes from their reference images and recognizes a pattern by running the
// network's three steps. Both sides meet only in the process-wide network memory.
template <class Store>
void TrainWith(const std::string& folder, Store store) {
  for (int n = 0; n < kPrototypeCount; ++n) {
    const std::string path = PatternImagePath(std::to_string(n));
    // The load finishes before store runs, so a throw leaves prototype n untouched.
    store(n, LoadPatternBits(folder.empty() ? path : folder + "/" + path));
  }
}

}  // namespace

void TrainFromReferenceImages(const std::string& folder) {
  TrainWith(folder, [](int n, const TPatternBits& black) { StorePrototype(n, black); });
}

void TrainPackedFromReferenceImages(const std::string& folder) {
  TrainWith(folder, StorePackedPrototype);
}

int Recognize(const TCanvas& canvas) {
  ScorePrototypes(canvas);
  // Reads the Outputs just scored and leaves the Competitors that SelectWinner reads.
  RunCompetition();
  return SelectWinner();
}

int Recognize(const TPatternBits& input) {
  ScorePrototypes(input);
  RunCompetition();
  return SelectWinner();
}

}  // namespace nelt
