// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include "core/canvas.h"

namespace nelt {

// The drawing area. It keeps its pixels in an image of its own and paints that, so a drawing
// survives the window being covered; recognition reads the same pixels the user sees. Mouse
// positions are reported in the area's own coordinates, one unit per pattern pixel, however
// densely the screen shows them.
class TPaintBox : public QWidget, public TCanvas {
  Q_OBJECT

 public:
  explicit TPaintBox(QWidget* parent = nullptr);

  // (0, 0) to (width, height).
  QRect ClientRect() const { return rect(); }

  TColor Pixels(int X, int Y) const override;
  // How many of the area's pixels are black, for those who cannot see it.
  int BlackPixelCount() const;
  void ReadPatternBlock(TPatternBlock& block) const override;

  // Sets one pixel; nothing happens outside the area.
  void SetPixel(int X, int Y, TColor color);
  // Fills the part of the rectangle inside the area.
  void FillRect(const QRect& rect, TColor color);
  // Copies source pixels one to one onto the rectangle; source pixels that do not exist
  // (clInvalid) show as white.
  void CopyRect(const QRect& target, const TCanvas& source, const QRect& sourceRect);

 signals:
  void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int X, int Y);
  void mouseMoved(Qt::KeyboardModifiers modifiers, int X, int Y);
  void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int X, int Y);
  // No button pressed on the area is held any more, though no release reached it: a move came
  // with no button down, or the area lost the pointer to a modal window, an inactive or hidden
  // window, or another grab.
  void buttonsLost();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage pixels_;
};

}  // namespace nelt
