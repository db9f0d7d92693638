// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bitmap.h"

#include <vector>

#include "core/bmp_decoder.h"
#include "core/file_bytes.h"

namespace nelt {

void TBitmap::LoadFromFile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadImageFileBytes(path);
  TImage decoded;
  switch (DecodeBmp(bytes, decoded)) {
    case BmpStatus::Ok: image_ = std::move(decoded); return;
    case BmpStatus::NotValid: throw EInvalidGraphic(kInvalidBitmapText);
    case BmpStatus::Truncated: throw EReadError(kStreamReadErrorText);
  }
}

}  // namespace nelt
