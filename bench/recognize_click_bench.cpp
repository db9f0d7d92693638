// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One click on "Распознать", from the press to the repainted window, offscreen: the handler,
// and the layout and painting it leaves to the event loop; and the same click on the same
// sample in the recognizer written the obvious way (bench/naive_recognizer.h). Run with
// -callgrind for counts of instructions that do not depend on the machine's load:
//
//   QT_QPA_PLATFORM=offscreen recognize_click_bench -callgrind
#include <QtTest>

#include <filesystem>

#include "bench/finish_click.h"
#include "bench/naive_recognizer.h"
#include "tests/test_files.h"
#include "ui/fonts.h"
#include "ui/unNeltNeuro.h"

namespace nelt::testing {

using bench::FinishTheClick;

class RecognizeClickBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterFontSubstitutes(); }

  void recognizeClick() {
    TfMain window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    window.e1->setText("3");
    QTest::mouseClick(window.Button4, Qt::LeftButton);
    QTest::mouseClick(window.Button2, Qt::LeftButton);  // the first fills caches
    window.repaint();
    // Another sample, so that the measured click moves every point and refits the axes (under
    // -callgrind it is the only one measured).
    window.e1->setText("4");
    QTest::mouseClick(window.Button4, Qt::LeftButton);
    QBENCHMARK {
      QTest::mouseClick(window.Button2, Qt::LeftButton);
      FinishTheClick();
    }
    QCOMPARE(window.windowTitle(), QString("4"));
  }

  // The same: trained, a first click on sample 3, then the measured one on sample 4.
  void naivePeerClick() {
    nelt::bench::TNaiveRecognizer peer;
    peer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&peer));
    peer.Train();
    peer.LoadSample("3");
    QTest::mouseClick(peer.RecognizeButton(), Qt::LeftButton);
    peer.repaint();
    peer.LoadSample("4");
    QBENCHMARK {
      QTest::mouseClick(peer.RecognizeButton(), Qt::LeftButton);
      FinishTheClick();
    }
    QCOMPARE(peer.windowTitle(), QString("4"));
  }
};

}  // namespace nelt::testing

// The shipped working folder is the current directory for the whole run: under -callgrind the
// run is repeated in a child process, and both must look for the counts in the same place.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::filesystem::current_path(nelt::testing::PatternsDir());
  nelt::testing::RecognizeClickBench bench;
  return QTest::qExec(&bench, argc, argv);
}
#include "recognize_click_bench.moc"
