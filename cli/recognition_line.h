// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace nelt {

// Loads the image file and recognizes it with the network as trained, and gives the JSON
// line neltneuro-cli prints for it: the six similarity scores, the six final outputs and the
// winner, or the error that loading it gave. False if it could not be loaded.
bool RecognitionLine(const std::string& name, std::string& line);

}  // namespace nelt
