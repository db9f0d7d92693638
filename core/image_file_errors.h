// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace nelt {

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

}  // namespace nelt
