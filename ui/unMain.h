// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "ui_unMain.h"

namespace nelt {

// The host window: its one button opens a recognizer, modally, as often as asked.
class TfmMain : public QWidget, public Ui::TfmMain {
  Q_OBJECT

 public:
  explicit TfmMain(QWidget* parent = nullptr);
  ~TfmMain() override;

  void FormCreate();
  void FormDestroy();
  void btNeltClick();

 protected:
  // The layout sets its font before it makes the controls: a family this system lacks is
  // replaced by the installed one there and then, before any control looks it up.
  void changeEvent(QEvent* event) override;
  // mmLog is docked along the bottom edge: full width, its own height.
  void resizeEvent(QResizeEvent* event) override;
  // The whole frame on the screen: moved, and where the screen is too small made smaller.
  void showEvent(QShowEvent* event) override;
};

// The one host window, created at start-up.
extern TfmMain* fmMain;

}  // namespace nelt
