// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace nelt {

void RegisterFontSubstitutes() {
  static const QStringList kLayoutFamilies = {"MS Sans Serif", "Tahoma"};
  // Sans-serif families with Cyrillic letters, in the order we prefer them.
  static const QStringList kCandidates = {"DejaVu Sans", "Liberation Sans", "Noto Sans",
                                          "FreeSans"};
  const QStringList installed = QFontDatabase::families();
  QString substitute;
  for (const QString& candidate : kCandidates) {
    if (installed.contains(candidate)) {
      substitute = candidate;
      break;
    }
  }
  if (substitute.isEmpty()) return;  // nothing better than Qt's own fallback
  for (const QString& family : kLayoutFamilies)
    if (!installed.contains(family)) QFont::insertSubstitution(family, substitute);
}

}  // namespace nelt
