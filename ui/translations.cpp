// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace nelt {

// Loads Qt's base catalogue from the Qt installation's translations directory and installs it for
// the whole application.
bool InstallQtTranslations(QCoreApplication& application) {
  // Installing does not take ownership, so the application as parent keeps the translator alive
  // while it is in use.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Otherwise the empty translator would stay the application's child until exit.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace nelt
