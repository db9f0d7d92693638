// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bitmap.h"

#include "core/bmp_decoder.h"
#include "core/image_file_reader.h"

namespace nelt {

namespace {

void ThrowUnlessOk(BmpStatus status) {
  switch (status) {
    case BmpStatus::Ok: return;
    case BmpStatus::NotValid: throw EInvalidGraphic(kInvalidBitmapText);
    case BmpStatus::Truncated: throw EReadError(kStreamReadErrorText);
  }
}

// The bits, all set where decoding succeeds.
TReadImageFile DecodeBlackBits(TPatternBits& bits) {
  return [&bits](TByteSource& file) { ThrowUnlessOk(DecodeBmpBlackBits(file, bits)); };
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& path, TImageBlock block) {
  TImage decoded;
  ReadImageFile(path, [&](TByteSource& file) { ThrowUnlessOk(DecodeBmp(file, block, decoded)); });
  image_ = std::move(decoded);
}

TPatternBits LoadPatternBits(const std::string& path) {
  TPatternBits bits;
  ReadImageFile(path, DecodeBlackBits(bits));
  return bits;
}

TPatternBits LoadPatternBits(const std::string& path, TImageFileReader& reader) {
  TPatternBits bits;
  reader.Read(path, DecodeBlackBits(bits));
  return bits;
}

}  // namespace nelt
