// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/image.h"
#include "core/image_file_errors.h"

namespace nelt {

// The top-left block of a BMP image in memory, read through its canvas: the colour of pixel
// (X, Y) from the top-left, clInvalid outside the image and the block. Empty until loaded.
class TBitmap : public TImageCanvas {
 public:
  // Replaces the image with the block of the file's: the pattern's by default, as much as is
  // used of it. On failure it throws one of the errors of core/image_file_errors.h and keeps
  // the image it held. The file is closed before it returns.
  void LoadFromFile(const std::string& path, TBlockSize block = TBlockSize{});
};

// Which pixels of the file's top-left pattern block are black, as a TBitmap loaded from it
// would show them: what recognizing a file needs, only whether each pixel of its pattern block
// is black decoded, and no image kept. Throws the errors TBitmap::LoadFromFile does.
TPatternBits LoadPatternBits(const std::string& path);

}  // namespace nelt
