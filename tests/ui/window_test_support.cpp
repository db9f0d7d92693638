// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/window_test_support.h"

#include <QtTest>

#include <algorithm>

#include "core/bitmap.h"
#include "ui/qt_colors.h"

namespace nelt::testing {

namespace fs = std::filesystem;

// dir_ is declared before inDir_, so the temporary directory exists when inDir_ takes its path,
// and inDir_ is destroyed first.
TWorkingFolder::TWorkingFolder() : inDir_(dir_.path()) {
  fs::copy(PatternsDir(), dir_.path(), fs::copy_options::recursive);
}

// The installed callback captures `this`, so the recorder must stay at one address, which the
// deleted copy operations ensure. The lists are declared before previous_, so they exist before
// the callback is installed.
TErrorRecorder::TErrorRecorder()
    : previous_(SetErrorDisplay([this](const QString& title, const QString& text) {
        titles_ << title;
        texts_ << text;
      })) {}

// Nested recorders must end in reverse order, or an outdated display is put back.
TErrorRecorder::~TErrorRecorder() { SetErrorDisplay(previous_); }

void TypeText(QWidget* widget, const QString& text) {
  // The text argument carries the character; no key code is needed, so any alphabet works.
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void MoveWithoutButtons(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // Sent directly, not posted: handling is finished on return.
  QApplication::sendEvent(widget, &move);
}

QStringList ActionTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text();
  return texts;
}

bool HasCyrillicLetter(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

QImage DecodedImage(const std::string& path) {
  TBitmap bitmap;
  bitmap.LoadFromFile(path);
  return ToQImage(bitmap.Image());
}

}  // namespace nelt::testing
