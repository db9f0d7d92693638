// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_display.h"

#include <QApplication>

#include "ui/message_box.h"

namespace nelt {
namespace {

void ShowMessageBox(const QString& title, const QString& text) {
  TMessageBox box(QApplication::activeWindow(), title, text);
  box.exec();
}

TErrorDisplay& CurrentDisplay() {
  static TErrorDisplay display = ShowMessageBox;
  return display;
}

}  // namespace

void ShowException(const std::exception& error) {
  // The application's name is the program file's base name unless something sets another.
  CurrentDisplay()(QCoreApplication::applicationName(), QString::fromUtf8(error.what()));
}

TErrorDisplay SetErrorDisplay(TErrorDisplay display) {
  TErrorDisplay previous = std::move(CurrentDisplay());
  CurrentDisplay() = display ? std::move(display) : TErrorDisplay(ShowMessageBox);
  return previous;
}

}  // namespace nelt
