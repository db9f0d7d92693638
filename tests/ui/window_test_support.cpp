// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/window_test_support.h"

#include <QtTest>

#include "core/bitmap.h"
#include "ui/qt_colors.h"

namespace nelt::testing {

namespace fs = std::filesystem;

TWorkingFolder::TWorkingFolder() : inDir_(dir_.path()) {
  fs::copy(PatternsDir(), dir_.path(), fs::copy_options::recursive);
}

TErrorRecorder::TErrorRecorder()
    : previous_(SetErrorDisplay([this](const QString& title, const QString& text) {
        titles_ << title;
        texts_ << text;
      })) {}

TErrorRecorder::~TErrorRecorder() { SetErrorDisplay(previous_); }

void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QImage DecodedImage(const std::string& path) {
  TBitmap bitmap;
  bitmap.LoadFromFile(path);
  return ToQImage(bitmap.Image());
}

}  // namespace nelt::testing
