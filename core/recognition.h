// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/canvas.h"

namespace nelt {

// Loads the reference images Picture/0.bmp .. Picture/5.bmp in turn and stores each as its
// prototype. A file that fails to load throws its EImageFileError; the
// prototypes stored before it stay replaced.
// With a folder, the references are read from folder/Picture/ instead.
void TrainFromReferenceImages(const std::string& folder = "");
// The same for a caller that only recognizes: each reference stored by StorePackedPrototype,
// the weights left unwritten.
void TrainPackedFromReferenceImages(const std::string& folder = "");

// Scores the canvas, runs the competition and returns the winner.
int Recognize(const TCanvas& canvas);
// The same for a pattern block's black pixels given as bits.
int Recognize(const TPatternBits& input);

}  // namespace nelt
