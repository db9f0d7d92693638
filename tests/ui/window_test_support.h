// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <filesystem>

#include "core/color.h"
#include "tests/test_files.h"
#include "ui/error_display.h"

namespace nelt::testing {

// A copy of the shipped working folder in a temporary directory, the current directory while
// this lives, so a test may remove or replace files in it.
class TWorkingFolder {
 public:
  TWorkingFolder();
  const std::filesystem::path& path() const { return dir_.path(); }
  // `relative` here in full, with the system's separators, as the program shows paths.
  std::string FullPath(const std::string& relative) const { return FullPathIn(path(), relative); }

 private:
  TTempDir dir_;
  TCurrentDir inDir_;
};

// Collects what the error display would show instead of opening message boxes.
class TErrorRecorder {
 public:
  TErrorRecorder();
  ~TErrorRecorder();
  TErrorRecorder(const TErrorRecorder&) = delete;
  TErrorRecorder& operator=(const TErrorRecorder&) = delete;
  const QStringList& Texts() const { return texts_; }
  const QStringList& Titles() const { return titles_; }
  void Clear() {
    texts_.clear();
    titles_.clear();
  }

 private:
  QStringList texts_, titles_;
  TErrorDisplay previous_;
};

// Types the text into the widget as key presses, one character each, any alphabet.
void TypeText(QWidget* widget, const QString& text);

// A pointer move over the widget with no button held, as the window system reports one.
void MoveWithoutButtons(QWidget* widget, QPoint at);

// The texts of a menu's actions, separators left out.
QStringList ActionTexts(const QMenu& menu);
bool HasCyrillicLetter(const QString& text);

// The image file decoded by our reader, as Qt shows it.
QImage DecodedImage(const std::string& path);

}  // namespace nelt::testing
