// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/network.h"

namespace nelt {

// Added to the end of `out`, so that a line of many of them is built in one string: a JSON
// string literal, quotes included, bytes that are not UTF-8 becoming U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

// What a line holds besides the image's name: the recognition's outcome, and if asked for the
// competitive layer's six values after each of its iterations.
enum class TLineFields { Outcome, WithIterations };

// Loads the image file named, recognizes it against the trained network's scoring form and gives
// in `line` the JSON line neltneuro-cli prints for it: the six similarity scores, the six final
// outputs and the winner, and with `fields` WithIterations the values after 0 .. 50 iterations,
// or the error that loading it gave. False where it could not be loaded.
bool RecognitionLine(const std::string& name, const TScoringForm& form, std::string& line,
                     TLineFields fields = TLineFields::Outcome);

}  // namespace nelt
