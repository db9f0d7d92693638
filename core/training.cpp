// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training.h"

#include <string>

#include "core/bitmap.h"
#include "core/image_paths.h"

namespace nelt {

namespace {

// Reads the reference images in index order and hands each one's black pixels to a callable, which
// puts them in the shared network memory or in a set of the caller's own.
template <class Store>
void TrainWith(const std::string& folder, Store store) {
  for (int n = 0; n < kPrototypeCount; ++n) {
    const std::string path = PatternImagePath(std::to_string(n));
    store(n, LoadPatternBits(folder.empty() ? path : folder + "/" + path));
  }
}

}  // namespace

void TrainFromReferenceImages(const std::string& folder) {
  TrainWith(folder, [](int n, const TPatternBits& black) { StorePrototype(n, black); });
}

TTrainedPatterns ReadReferencePatterns(const std::string& folder) {
  TTrainedPatterns trained;
  // A load that throws discards the partly filled set with this frame.
  TrainWith(folder, [&trained](int n, const TPatternBits& black) { trained.Store(n, black); });
  return trained;
}

}  // namespace nelt
