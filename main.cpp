// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// neltneuro: recognizes black-and-white patterns drawn with the mouse.
#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/accessibility.h"
#include "ui/app_icon.h"
#include "ui/fonts.h"
#include "ui/translations.h"
#include "ui/unMain.h"

namespace {

QtMessageHandler qtMessages = nullptr;
bool applicationStarted = false;

// The one fatal error Qt can meet before the application object exists is that no window
// system could be reached (no display, or none of its plugins loads). Qt would abort; say so
// plainly and exit as any program that cannot start does. Qt's warnings before it, which say
// what was tried, still go out as usual.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && !applicationStarted) {
    std::fputs("No display to open the window on\n", stderr);
    std::_Exit(EXIT_FAILURE);
  }
  qtMessages(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  // The program takes no command line: Qt sees only the program's name, which also names
  // the application in its error messages.
  char fallbackName[] = "neltneuro";
  char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  qtMessages = qInstallMessageHandler(OnQtMessage);
  QApplication application(qtArgc, qtArgv);
  applicationStarted = true;
  // Qt takes all text outside it as UTF-8 whatever the locale. Where the environment names
  // no locale the C library's is "C", and what passes through it (the window titles that
  // older X11 tools read) would be taken for Latin-1: make it agree with Qt.
  if (std::strcmp(std::setlocale(LC_CTYPE, nullptr), "C") == 0) std::setlocale(LC_CTYPE, "C.UTF-8");

  nelt::InstallQtTranslations(application);
  nelt::InstallAccessibility();
  application.setWindowIcon(nelt::ApplicationIcon());
  nelt::RegisterFontSubstitutes();
  nelt::TfmMain host;
  nelt::fmMain = &host;
  host.show();
  return application.exec();
}
