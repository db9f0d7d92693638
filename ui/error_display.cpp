// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_display.h"

#include <QApplication>

#include "ui/message_box.h"

namespace nelt {
namespace {

// The box belongs to the window it blocks: the modal recognizer where one is open, whether or
// not the window manager has it active at that moment (a resize or a click elsewhere can leave
// no window active), so that the box is transient for it and kept above it.
void ShowMessageBox(const QString& title, const QString& text) {
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = QApplication::activeWindow();
  TMessageBox box(owner, title, text);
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
