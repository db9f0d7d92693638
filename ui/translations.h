// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace nelt {

// Qt's own texts (the edit boxes' context menus, the standard buttons) in Russian, like every
// other text of the program, whatever the locale. Installed before any window is made.
// Returns false where the system has no Russian translation of Qt; Qt's English stays then.
bool InstallQtTranslations(QCoreApplication& application);

}  // namespace nelt
