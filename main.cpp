// neltneuro: recognizes black-and-white patterns drawn with the mouse.
#include <QApplication>

#include <clocale>
#include <cstring>

#include "ui/app_icon.h"
#include "ui/fonts.h"
#include "ui/unMain.h"

int main(int argc, char** argv) {
  // The program takes no command line: Qt sees only the program's name, which also names
  // the application in its error messages.
  char fallbackName[] = "neltneuro";
  char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  QApplication application(qtArgc, qtArgv);
  // Qt takes all text outside it as UTF-8 whatever the locale. Where the environment names
  // no locale the C library's is "C", and what passes through it (the window titles that
  // older X11 tools read) would be taken for Latin-1: make it agree with Qt.
  if (std::strcmp(std::setlocale(LC_CTYPE, nullptr), "C") == 0) std::setlocale(LC_CTYPE, "C.UTF-8");

  application.setWindowIcon(nelt::ApplicationIcon());
  nelt::RegisterFontSubstitutes();
  nelt::TfmMain host;
  nelt::fmMain = &host;
  host.show();
  return application.exec();
}
