// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/network.h"

namespace nelt {

class TImageFileReader;

// Loads the image file named, read through `reader` (which the caller keeps from one file to
// the next), recognizes it with the trained patterns and gives in `line` the JSON line
// neltneuro-cli prints for it: the six similarity scores, the six final outputs and the winner,
// or the error that loading it gave. False where it could not be loaded.
bool RecognitionLine(const std::string& name, const TTrainedPatterns& trained,
                     TImageFileReader& reader, std::string& line);

}  // namespace nelt
