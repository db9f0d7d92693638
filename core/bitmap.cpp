// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bitmap.h"

#include "core/bmp/bmp_decoder.h"
#include "core/bmp/image_file_reader.h"

namespace nelt {

namespace {

// Turns the decoder's status into the exception callers catch; it returns only for Ok.
void ThrowUnlessOk(BmpStatus status) {
  switch (status) {
    case BmpStatus::Ok: return;
    case BmpStatus::NotValid: throw EInvalidGraphic(kInvalidBitmapText);
    case BmpStatus::Truncated: throw EReadError(kStreamReadErrorText);
  }
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& path, TBlockSize block) {
  TImageFileReader file;
  file.Open(path);
  // Decoded apart from image_, so a throw on the next line leaves the held image untouched.
  TImage decoded;
  ThrowUnlessOk(DecodeBmp(file, block, decoded));
  image_ = std::move(decoded);
}

TPatternBits LoadPatternBits(const std::string& path) {
  TImageFileReader file;
  file.Open(path);
  // Filled only when decoding succeeds; any other status throws before the return.
  TPatternBits bits;
  ThrowUnlessOk(DecodeBmpBlackBits(file, bits));
  return bits;
}

}  // namespace nelt
