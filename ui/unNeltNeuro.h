// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "core/network.h"
#include "ui_unNeltNeuro.h"

class QLineSeries;

namespace nelt {

class TfCourse;

// True while a mouse button pressed on a recognizer's drawing area is held. Process-wide,
// like the network memory, and shared by every recognizer window.
extern bool DrawingActive;

// The recognizer window: train on the reference images, draw or load a pattern, recognize it.
// The controls are the members its layout creates.
class TfMain : public QDialog, public Ui::TfMain {
  Q_OBJECT

 public:
  explicit TfMain(QWidget* owner);
  // The area outlives this part of the window while it is destroyed, and hiding it then
  // would call a handler of a window that is gone.
  ~TfMain() override;

  // The chart's one line: x = pattern number, y = its value after the slider's iteration.
  QLineSeries* Series1 = nullptr;
  // The competition's course, this window's own: made with it, shown by Button5.
  TfCourse* Course = nullptr;

  void Button1Click();  // train
  void Button2Click();  // recognize
  void Button3Click();  // clear
  void Button4Click();  // load a sample
  void Button5Click();  // open the competition's course
  void pbMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
  void pbMouseMove(Qt::KeyboardModifiers shift, int X, int Y);
  void pbMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
  // Every button pressed on the area was let go where the area could not see it.
  void pbButtonsLost();
  // The chart shows the six values after as many iterations of the last recognition's
  // competition as the slider says, with their tips and what a screen reader is told of them;
  // after all of them, the outputs.
  void TrackBar1Change();

 protected:
  // The layout sets its font before it makes the controls: a family this system lacks is
  // replaced by the installed one there and then, before any control looks it up.
  void changeEvent(QEvent* event) override;
  // Escape does not close this window: only its close box does.
  void keyPressEvent(QKeyEvent* event) override;
  // The whole frame on the screen: moved, and where the screen is too small made smaller.
  void showEvent(QShowEvent* event) override;
  // The chart is the one control that gives up room when the client is smaller than its
  // layout: room for itself and, under it, the iteration slider and a row of push buttons.
  // The slider keeps to the chart's width, and every other control keeps its place and size.
  void resizeEvent(QResizeEvent* event) override;
  // The drawing area's edge: a sunken frame around it, in the room left beside it, so that a
  // new user sees where to draw before the area is first cleared.
  void paintEvent(QPaintEvent* event) override;

 private:
  // Who leads after that many iterations of the last recognition's competition, and the values.
  TIterationWords IterationWords(int iteration) const;

  QSize chartLayoutSize_;  // the chart's size in the layout, and its margins to the right
  int chartMargin_ = 0;    // and bottom edge at most
  int sliderGap_ = 0;      // from the chart's bottom edge down to the iteration slider
  int buttonGap_ = 0;      // from the slider's bottom edge down to Button5
  // The last recognition's competition, iteration by iteration, which the slider steps through.
  TCompetitionHistory competition_{};
};

}  // namespace nelt
