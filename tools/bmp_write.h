// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"

namespace nelt {

// An ordinary 24-bit bottom-up BMP file holding the image.
std::vector<std::uint8_t> EncodeBmp24(const TImage& image);
// A 1-bit bottom-up BMP file of the image's black pixels on white.
std::vector<std::uint8_t> EncodeBmp1(const TImage& image);

// Writes bytes to path, replacing the file; throws std::runtime_error on failure.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace nelt
