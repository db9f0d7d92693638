// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

#include "core/image.h"

namespace nelt {

class TImageFileReader;

// Errors of loading an image file; what() is the text the user is shown.
class EImageFileError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The file is missing, locked or unreadable: "Cannot open file "<full path>". <reason>".
class EFOpenError : public EImageFileError {
  using EImageFileError::EImageFileError;
};
// The file is not a bitmap, or its data cannot be one: "Bitmap image is not valid".
class EInvalidGraphic : public EImageFileError {
  using EImageFileError::EImageFileError;
};
// The file ends early: "Stream read error".
class EReadError : public EImageFileError {
  using EImageFileError::EImageFileError;
};

inline constexpr const char* kInvalidBitmapText = "Bitmap image is not valid";
inline constexpr const char* kStreamReadErrorText = "Stream read error";

// A BMP image in memory, read through its canvas: the colour of pixel (X, Y) from the top-left,
// clInvalid outside the image. Empty until loaded.
class TBitmap : public TImageCanvas {
 public:
  // Replaces the image with the file's. On failure it throws one of the errors above and
  // keeps the image it held.
  void LoadFromFile(const std::string& path);
};

// Which pixels of the file's top-left pattern block are black, as a TBitmap loaded from it
// would show them: what recognizing a file needs, read without the rest of the image. Throws
// the errors above as LoadFromFile does.
TPatternBits LoadPatternBits(const std::string& path);
// The same through a reader that a batch of files keeps from one to the next.
TPatternBits LoadPatternBits(const std::string& path, TImageFileReader& reader);

}  // namespace nelt
