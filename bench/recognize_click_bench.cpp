// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One click on "Распознать", from the press to the repainted window, offscreen: the handler,
// and the layout and painting it leaves to the event loop. Run with
// -callgrind for a count of instructions that does not depend on the machine's load:
//
//   QT_QPA_PLATFORM=offscreen recognize_click_bench -callgrind
#include <QtTest>

#include <filesystem>

#include "tests/test_files.h"
#include "ui/fonts.h"
#include "ui/unNeltNeuro.h"

namespace nelt::testing {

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
      // The whole click: what the handler posts (layout requests, the repaint) is done too.
      for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
      }
    }
    QCOMPARE(window.windowTitle(), QString("4"));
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
