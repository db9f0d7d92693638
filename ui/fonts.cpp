// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>

namespace nelt {
namespace {

// The installed family that takes a missing layout family's place, spelled as the system
// spells it (Qt keeps its substitutes in lower case).
QString& LayoutSubstitute() {
  static QString family;
  return family;
}

}  // namespace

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
  LayoutSubstitute() = substitute;
  for (const QString& family : kLayoutFamilies)
    if (!installed.contains(family)) QFont::insertSubstitution(family, substitute);
}

void UseInstalledFamily(QWidget& form) {
  QFont font = form.font();
  // Installed, or no substitute registered: asked for as it is.
  if (LayoutSubstitute().isEmpty() || QFont::substitute(font.family()) == font.family()) return;
  font.setFamilies({LayoutSubstitute()});
  form.setFont(font);
}

}  // namespace nelt
