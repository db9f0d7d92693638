// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace nelt {

class TImageFileReader;

// How many images RecognitionLines takes at once: as many as the competition runs side by side.
inline constexpr std::size_t kImagesAtOnce = 8;

// Loads each image file named and recognizes it with the network as trained, and gives, in
// lines[i] for names[i], the JSON line neltneuro-cli prints for it: the six similarity scores,
// the six final outputs and the winner, or the error that loading it gave. At most
// kImagesAtOnce names, as many lines. False if any image could not be loaded. The files are
// read through `reader`, kept by the caller from one batch of names to the next.
bool RecognitionLines(std::span<const std::string> names, std::span<std::string> lines,
                      TImageFileReader& reader);

}  // namespace nelt
