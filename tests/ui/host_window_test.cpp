// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The host window and the life of the recognizer windows it opens, offscreen.
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

#include "tests/network_testing.h"
#include "tests/ui/window_test_support.h"
#include "ui/app_icon.h"
#include "ui/fonts.h"
#include "ui/translations.h"
#include "ui/unMain.h"
#include "ui/unNeltNeuro.h"

namespace nelt::testing {

class HostWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TWorkingFolder> folder_;
  std::unique_ptr<TErrorRecorder> errors_;
  std::unique_ptr<TfmMain> host_;

  // Clicks "Nelt" (or does `open`) and runs `inside` on the recognizer while it is shown
  // modally; then closes it as its close box does. Returns what became of the window.
  QPointer<TfMain> OpenRecognizer(const std::function<void(TfMain&)>& inside,
                                  const std::function<void()>& open = {}) {
    QPointer<TfMain> opened;
    QTimer poll;  // until the click has opened the window and its modal loop runs
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      auto* recognizer = qobject_cast<TfMain*>(QApplication::activeModalWidget());
      if (!recognizer) return;
      poll.stop();
      opened = recognizer;
      inside(*recognizer);
      recognizer->close();
    });
    poll.start();
    if (open)
      open();
    else
      QTest::mouseClick(host_->btNelt, Qt::LeftButton);
    poll.stop();
    return opened;
  }

 private slots:
  void initTestCase() { QVERIFY(InstallQtTranslations(*qApp)); }

  void init() {
    ResetNetwork();
    folder_ = std::make_unique<TWorkingFolder>();
    errors_ = std::make_unique<TErrorRecorder>();
    host_ = std::make_unique<TfmMain>();
    fmMain = host_.get();
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
  }
  void cleanup() {
    host_.reset();
    fmMain = nullptr;
    errors_.reset();
    folder_.reset();
    ResetNetwork();
  }

  void opensWithItsLayout() {
    QCOMPARE(host_->objectName(), QString("fmMain"));
    QCOMPARE(host_->windowTitle(), QString("fmMain"));
    QCOMPARE(host_->size(), QSize(500, 297));
    QCOMPARE(host_->pos(), QPoint(0, 0));
    QCOMPARE(host_->font().family(), QString("Tahoma"));
    QCOMPARE(host_->btNelt->geometry(), QRect(8, 8, 75, 25));
    QCOMPARE(host_->btNelt->text(), QString("Nelt"));
    QCOMPARE(host_->mmLog->geometry(), QRect(0, 208, 500, 89));
    QVERIFY(host_->mmLog->toPlainText().isEmpty());
    QCOMPARE(host_->btNelt->nextInFocusChain(), host_->mmLog);
  }

  // The layouts' fonts resolve, through the substitutes registered at start, to an installed
  // family that has Cyrillic letters, and the windows ask for it by its name: a missing family
  // would be looked up through all of fontconfig's fallbacks again in every window.
  void fontsResolveToInstalledFamilies() {
    RegisterFontSubstitutes();
    const QStringList installed = QFontDatabase::families();
    TfmMain host;
    TfMain recognizer(&host);
    for (const QFont& font : {host.font(), recognizer.font()}) {
      QVERIFY2(installed.contains(font.family()), qPrintable(font.family()));
      QCOMPARE(QFontInfo(font).family(), font.family());
      QVERIFY(QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Cyrillic));
    }
  }

  // The icon the windows carry, in the sizes window managers draw it at, and no larger: every
  // size goes with every window.
  void windowIconComesInTheSizesWindowManagersDraw() {
    const QIcon icon = ApplicationIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    const QImage small = icon.pixmap(QSize(16, 16)).toImage();
    QVERIFY(!small.isNull());
    QVERIFY2(small.pixelColor(4, 4).value() < 64, "a black cell in the top-left corner");
  }

  void logStaysDockedToTheBottomEdge() {
    host_->resize(720, 400);
    QCOMPARE(host_->mmLog->geometry(), QRect(0, 311, 720, 89));
    host_->resize(300, 150);
    QCOMPARE(host_->mmLog->geometry(), QRect(0, 61, 300, 89));
  }

  void logAcceptsTypedText() {
    TypeText(host_->mmLog, QString::fromUtf8("заметка 1"));
    QCOMPARE(host_->mmLog->toPlainText(), QString::fromUtf8("заметка 1"));
  }

  // Tab leaves the memo for the next control and types no tab; other keys still edit.
  void tabLeavesTheLog() {
    host_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host_.get()));
    host_->mmLog->setFocus();
    TypeText(host_->mmLog, "a");
    QTest::keyClick(host_->mmLog, Qt::Key_Tab);
    QVERIFY(!host_->mmLog->hasFocus());
    QVERIFY(host_->btNelt->hasFocus());
    QCOMPARE(host_->mmLog->toPlainText(), QString("a"));
  }

  // Pasting, by either key, what the clipboard holds: nothing, data in no format at all (what
  // X11 gives once the clipboard's owner has gone), or text.
  void pastingIntoTheLogAndTheSampleName_data() {
    QTest::addColumn<bool>("withFormat");
    QTest::addColumn<QString>("text");
    QTest::newRow("no format") << false << "";
    QTest::newRow("empty text") << true << "";
    QTest::newRow("text") << true << QString::fromUtf8("вставка 7");
  }
  void pastingIntoTheLogAndTheSampleName() {
    QFETCH(bool, withFormat);
    QFETCH(QString, text);
    const auto fill = [&] {
      auto* data = new QMimeData;
      if (withFormat) data->setText(text);
      QGuiApplication::clipboard()->setMimeData(data);
    };
    host_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host_.get()));
    host_->mmLog->setFocus();
    fill();
    QTest::keyClick(host_->mmLog, Qt::Key_V, Qt::ControlModifier);
    fill();
    QTest::keyClick(host_->mmLog, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(host_->mmLog->toPlainText(), text + text);

    QString sampleName;
    OpenRecognizer([&](TfMain& recognizer) {
      recognizer.e1->clear();
      recognizer.e1->setFocus();
      fill();
      QTest::keyClick(recognizer.e1, Qt::Key_V, Qt::ControlModifier);
      fill();
      QTest::keyClick(recognizer.e1, Qt::Key_Insert, Qt::ShiftModifier);
      sampleName = recognizer.e1->text();
    });
    QCOMPARE(sampleName, text + text);
    QGuiApplication::clipboard()->clear();
  }

  void eachClickOpensAFreshModalRecognizerAndDestroysIt() {
    bool modal = false, owned = false;
    int recognizers = 0;
    const QPointer<TfMain> first = OpenRecognizer([&](TfMain& recognizer) {
      // Modal to the whole application: the host takes no input meanwhile (the end-to-end
      // test clicks it for real).
      modal = recognizer.windowModality() == Qt::ApplicationModal;
      owned = recognizer.parentWidget() == host_.get();
      recognizers = static_cast<int>(host_->findChildren<TfMain*>().size());
    });
    QVERIFY(modal);
    QVERIFY(owned);
    QCOMPARE(recognizers, 1);
    QVERIFY(first.isNull());
    QVERIFY(host_->findChildren<TfMain*>().isEmpty());
    QVERIFY(host_->isVisible());
  }

  // Training in one window, then reopening: Train is enabled again and recognition at once
  // uses what the first window learned.
  void theNetworkOutlivesEachRecognizer() {
    bool trainedDisabled = false;
    OpenRecognizer([&](TfMain& recognizer) {
      QTest::mouseClick(recognizer.Button1, Qt::LeftButton);
      trainedDisabled = !recognizer.Button1->isEnabled();
    });
    QVERIFY(trainedDisabled);

    bool enabledAgain = false;
    QString caption;
    OpenRecognizer([&](TfMain& recognizer) {
      enabledAgain = recognizer.Button1->isEnabled();
      recognizer.e1->setText("5");
      QTest::mouseClick(recognizer.Button4, Qt::LeftButton);
      QTest::mouseClick(recognizer.Button2, Qt::LeftButton);
      caption = recognizer.windowTitle();
    });
    QVERIFY(enabledAgain);
    QCOMPARE(caption, QString("5"));
    QCOMPARE(Prototypes[5].Output, kSaturation);
    QVERIFY(errors_->Texts().isEmpty());
  }

  void errorsInARecognizerCloseNeitherWindow() {
    std::filesystem::remove_all("Picture");
    bool stillOpen = false;
    OpenRecognizer([&](TfMain& recognizer) {
      QTest::mouseClick(recognizer.Button1, Qt::LeftButton);
      QTest::mouseClick(recognizer.Button4, Qt::LeftButton);
      stillOpen = recognizer.isVisible() && QApplication::activeModalWidget() == &recognizer;
    });
    QVERIFY(stillOpen);
    QCOMPARE(errors_->Texts().size(), 2);
    QCOMPARE(errors_->Texts()[0], QString::fromStdString(OpenErrorText(
                                      folder_->FullPath("Picture/0.bmp"), NoSuchPathReason())));
    QVERIFY(host_->isVisible());
  }

  // The drawing state is the process's, but a recognizer closed while a button pressed on its
  // area is held ends the drawing: the next one draws nothing until a press of its own.
  void drawingEndsWithTheWindowItWasIn() {
    DrawingActive = false;
    bool drawingWhileOpen = false;
    OpenRecognizer([&](TfMain& recognizer) {
      QTest::mousePress(recognizer.pb, Qt::LeftButton, {}, QPoint(5, 5));
      drawingWhileOpen = DrawingActive;
    });
    QVERIFY(drawingWhileOpen);
    QVERIFY(!DrawingActive);
    int black = -1;
    OpenRecognizer([&](TfMain& recognizer) {
      QTest::mouseClick(recognizer.Button3, Qt::LeftButton);
      for (const QPoint at : {QPoint(40, 40), QPoint(50, 50)})
        MoveWithoutButtons(recognizer.pb, at);
      black = 0;
      for (int Y = 0; Y < kPatternSide; ++Y)
        for (int X = 0; X < kPatternSide; ++X) black += IsBlack(recognizer.pb->Pixels(X, Y));
    });
    QCOMPARE(black, 0);
  }

  // Return and Enter on the focused "Nelt" open the recognizer, as Space does.
  void enterOnNeltOpensTheRecognizer_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void enterOnNeltOpensTheRecognizer() {
    QFETCH(int, key);
    host_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host_.get()));
    host_->btNelt->setFocus();
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    bool opened = false;
    OpenRecognizer([&](TfMain&) { opened = true; },
                   [&] { QTest::keyClick(host_->btNelt, Qt::Key(key), keypad); });
    QVERIFY2(opened, "the recognizer opened");
  }

  // The memo's context menu is Qt's, in Russian.
  void logContextMenuIsRussian() {
    std::unique_ptr<QMenu> menu(host_->mmLog->createStandardContextMenu());
    const QStringList texts = ActionTexts(*menu);
    for (const QString& text : texts) QVERIFY2(HasCyrillicLetter(text), qPrintable(text));
    QVERIFY(texts.size() >= 6);
  }

  // The host keeps its place and size where they fit the screen; elsewhere its frame is kept on
  // the screen and the memo stays docked.
  void keepsItsFrameOnTheScreen() {
    const QRect available = host_->screen()->availableGeometry();
    QVERIFY(available.contains(host_->frameGeometry()));
    const QMargins frame = host_->windowHandle()->frameMargins();
    if (available.contains(QRect(QPoint(0, 0), QSize(500, 297).grownBy(frame)))) {
      QCOMPARE(host_->pos(), QPoint(0, 0));
      QCOMPARE(host_->size(), QSize(500, 297));
    }
    QCOMPARE(host_->mmLog->geometry(), QRect(0, host_->height() - 89, host_->width(), 89));
  }
};

}  // namespace nelt::testing

QTEST_MAIN(nelt::testing::HostWindowTest)
#include "host_window_test.moc"
