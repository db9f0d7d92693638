// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// load_click NAME [--recognize]: the recognizer window, offscreen, in the current directory;
// "Загрузить" clicked with NAME in the edit box (so Picture/NAME.bmp loaded) and, with
// --recognize, "Распознать" clicked after it (untrained, so the picture box shows 0.bmp).
// Prints the milliseconds each click took, from the press to the repainted window, and the text
// of any error the click raised, which is printed instead of shown in a box that would wait.
// What the whole process took at its peak is for the caller to measure (bench/large_files.py).
#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

#include <cstdio>
#include <cstring>

#include "bench/finish_click.h"
#include "ui/error_display.h"
#include "ui/unNeltNeuro.h"

namespace {

using nelt::bench::FinishTheClick;

double ClickMilliseconds(QAbstractButton* button) {
  QElapsedTimer timer;
  timer.start();
  QTest::mouseClick(button, Qt::LeftButton);
  FinishTheClick();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: load_click NAME [--recognize]\n");
    return 2;
  }
  QApplication application(argc, argv);
  nelt::SetErrorDisplay([](const QString&, const QString& text) {
    std::printf("error %s\n", text.toUtf8().constData());
  });
  nelt::TfMain window(nullptr);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  FinishTheClick();
  window.e1->setText(QString::fromLocal8Bit(argv[1]));
  std::printf("load %.1f ms\n", ClickMilliseconds(window.Button4));
  if (argc > 2 && std::strcmp(argv[2], "--recognize") == 0)
    std::printf("recognize %.1f ms\n", ClickMilliseconds(window.Button2));
  return 0;
}
