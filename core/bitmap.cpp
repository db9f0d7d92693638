// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bitmap.h"

#include "core/bmp_decoder.h"
#include "core/file_bytes.h"

namespace nelt {

namespace {

void ThrowUnlessOk(BmpStatus status) {
  switch (status) {
    case BmpStatus::Ok: return;
    case BmpStatus::NotValid: throw EInvalidGraphic(kInvalidBitmapText);
    case BmpStatus::Truncated: throw EReadError(kStreamReadErrorText);
  }
}

TPatternBits PatternBitsOf(const TFileBytes& file) {
  TPatternBits bits;  // all set where decoding succeeds
  ThrowUnlessOk(DecodeBmpBlackBits(file, bits));
  return bits;
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& path) {
  TImage decoded;
  ThrowUnlessOk(DecodeBmp(ReadImageFileBytes(path), decoded));
  image_ = std::move(decoded);
}

TPatternBits LoadPatternBits(const std::string& path) {
  return PatternBitsOf(ReadImageFileBytes(path));
}

TPatternBits LoadPatternBits(const std::string& path, TImageFileReader& reader) {
  return PatternBitsOf(reader.Read(path));
}

}  // namespace nelt
