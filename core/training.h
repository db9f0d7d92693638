// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/network.h"

namespace nelt {

// Loads the reference images Picture/0.bmp .. Picture/5.bmp in turn and stores each as its
// prototype. A file that fails to load throws its EImageFileError; the prototypes stored
// before it stay replaced. With a folder, the references are read from folder/Picture/.
void TrainFromReferenceImages(const std::string& folder = "");
// The same references read the same way into patterns of the caller's own, for the command
// line: the network memory is left alone. Throws as TrainFromReferenceImages does.
TTrainedPatterns ReadReferencePatterns(const std::string& folder = "");

}  // namespace nelt
