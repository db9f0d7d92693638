// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

#include "core/color.h"
#include "core/image.h"

namespace nelt {

inline TColor ToTColor(QRgb rgb) {
  return RgbColor(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                  static_cast<std::uint8_t>(qBlue(rgb)));
}

// The top byte of a TColor (set only in clInvalid) has no meaning on screen.
inline QRgb ToQRgb(TColor color) { return qRgb(RedOf(color), GreenOf(color), BlueOf(color)); }

inline QImage ToQImage(const TImage& image) {
  QImage result(image.Width, image.Height, QImage::Format_RGB32);
  for (int y = 0; y < image.Height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
    const TColor* source = &image.Pixels[static_cast<std::size_t>(y) * image.Width];
    for (int x = 0; x < image.Width; ++x) row[x] = ToQRgb(source[x]);
  }
  return result;
}

}  // namespace nelt
