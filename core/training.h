// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/network.h"

namespace nelt {

// Loads the reference images Picture/0.bmp .. Picture/5.bmp in turn and stores each as its
// prototype of the network given, the window's by default. A file that fails to load throws
// its EImageFileError; the prototypes stored before it stay replaced. With a folder, the
// references are read from folder/Picture/.
void TrainFromReferenceImages(TPrototypes& prototypes = Prototypes, const std::string& folder = "");

}  // namespace nelt
