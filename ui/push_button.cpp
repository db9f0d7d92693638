// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/push_button.h"

#include <QKeyEvent>

namespace nelt {

TButton::TButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Modifiers other than the keypad's leave the key to whoever else wants it.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace nelt
