// neltneuro: recognizes black-and-white patterns drawn with the mouse.
#include <QApplication>

#include "ui/unMain.h"

int main(int argc, char** argv) {
  // The program takes no command line: Qt sees only the program's name, which also names
  // the application in its error messages.
  char fallbackName[] = "neltneuro";
  char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  QApplication application(qtArgc, qtArgv);

  nelt::TfmMain host;
  nelt::fmMain = &host;
  host.show();
  return application.exec();
}
