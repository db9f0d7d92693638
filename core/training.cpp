// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training.h"

#include <string>

#include "core/bitmap.h"
#include "core/image_paths.h"

namespace nelt {

// Fills each prototype's weights from the black pixels of the reference image with the same
// number.
void TrainFromReferenceImages(TPrototypes& prototypes, const std::string& folder) {
  for (int n = 0; n < kPrototypeCount; ++n) {
    const std::string path = PatternImagePath(std::to_string(n));
    // Joining an empty folder would give "/Picture/0.bmp", a path from the root. The load runs
    // before the store, so a throw leaves prototype n untouched.
    StorePrototype(n, LoadPatternBits(folder.empty() ? path : folder + "/" + path), prototypes);
  }
}

}  // namespace nelt
