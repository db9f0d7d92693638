// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows the program's are timed against (bench/window_comparison.py), each written the
// obvious way with Qt Widgets and Qt Charts:
//
//   window_peers window      a plain window with a chart, the size of the program's first one
//   window_peers dialog      a window with a button that opens a modal dialog with a chart
//   window_peers recognizer  the naive recognizer, trained, with sample 3 loaded; every click
//                            on its button loads the other of samples 3 and 4 for the next
//
// Each is where the program puts its own (what a window uncovers or covers is drawn too); the
// recognizer reads Picture/*.bmp of the current directory.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QLineSeries>
#include <QPoint>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

#include "bench/naive_recognizer.h"

namespace {

QChartView* NewChartView(QWidget* parent) {
  auto* series = new QLineSeries;
  for (int k = 0; k < 6; ++k) series->append(k, 0);
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->addSeries(series);
  chart->createDefaultAxes();
  auto* view = new QChartView(chart, parent);
  return view;
}

constexpr QPoint kHostPlace(0, 0);
constexpr QPoint kRecognizerPlace(192, 114);

int ChartWindow() {
  QWidget window;
  window.move(kHostPlace);
  window.resize(500, 297);
  NewChartView(&window)->setGeometry(0, 0, 500, 297);
  window.show();
  return QApplication::exec();
}

int ChartDialog() {
  QWidget window;
  window.move(kHostPlace);
  window.resize(500, 297);
  auto* open = new QPushButton("Open", &window);
  open->setGeometry(8, 8, 75, 25);
  QObject::connect(open, &QPushButton::clicked, &window, [&window] {
    QDialog dialog(&window);
    dialog.move(kRecognizerPlace);
    dialog.resize(688, 453);
    NewChartView(&dialog)->setGeometry(120, 8, 553, 337);
    dialog.exec();
  });
  window.show();
  return QApplication::exec();
}

int Recognizer() {
  nelt::bench::TNaiveRecognizer recognizer;
  recognizer.move(kRecognizerPlace);
  recognizer.Train();
  recognizer.LoadSample("3");
  bool third = true;
  // After the click has been drawn, so that the timed click does not carry the next one's
  // loading.
  QObject::connect(recognizer.RecognizeButton(), &QPushButton::clicked, &recognizer, [&] {
    QTimer::singleShot(100, &recognizer, [&] {
      third = !third;
      recognizer.LoadSample(third ? "3" : "4");
    });
  });
  recognizer.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "window") == 0) return ChartWindow();
  if (argc == 2 && std::strcmp(argv[1], "dialog") == 0) return ChartDialog();
  if (argc == 2 && std::strcmp(argv[1], "recognizer") == 0) return Recognizer();
  std::fputs("usage: window_peers window|dialog|recognizer\n", stderr);
  return 2;
}
