// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace nelt {

// A push button that Return and Enter press while it has the focus, as Space does, the way
// buttons behave on the desktop. It is never a dialog's default button: Enter in a text box
// next to it presses nothing.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TButton(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace nelt
