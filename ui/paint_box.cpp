// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "ui/qt_colors.h"

namespace nelt {
namespace {

// The pattern pixel under a pointer position given in the area's logical coordinates.
QPoint PixelAt(const QPointF& position) {
  return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

}  // namespace

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent), pixels_(kPatternSide, kPatternSide, QImage::Format_RGB32) {
  // At creation the area shows the window background.
  pixels_.fill(palette().color(QPalette::Window));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // moves without a button reach the handler too
}

TColor TPaintBox::Pixels(int X, int Y) const {
  if (!pixels_.rect().contains(X, Y)) return clInvalid;
  return ToTColor(pixels_.pixel(X, Y));
}

int TPaintBox::BlackPixelCount() const {
  int black = 0;
  for (int Y = 0; Y < kPatternSide; ++Y)
    for (int X = 0; X < kPatternSide; ++X) black += IsBlack(Pixels(X, Y));
  return black;
}

void TPaintBox::ReadPatternBlock(TPatternBlock& block) const {
  for (int Y = 0; Y < kPatternSide; ++Y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels_.constScanLine(Y));
    for (int X = 0; X < kPatternSide; ++X) block[Y * kPatternSide + X] = ToTColor(row[X]);
  }
}

void TPaintBox::SetPixel(int X, int Y, TColor color) {
  if (!pixels_.rect().contains(X, Y)) return;
  pixels_.setPixel(X, Y, ToQRgb(color));
  update(X, Y, 1, 1);
}

void TPaintBox::FillRect(const QRect& rect, TColor color) {
  const QRect inside = rect & pixels_.rect();
  QPainter painter(&pixels_);
  painter.fillRect(inside, QColor::fromRgb(ToQRgb(color)));
  update(inside);
}

void TPaintBox::CopyRect(const QRect& target, const TCanvas& source, const QRect& sourceRect) {
  const QRect inside = target & pixels_.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const TColor color =
          source.Pixels(sourceRect.left() + x - target.left(), sourceRect.top() + y - target.top());
      pixels_.setPixel(x, y, ToQRgb(color == clInvalid ? clWhite : color));
    }
  }
  update(inside);
}

bool TPaintBox::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowBlocked:     // a modal window opened over this one
    case QEvent::WindowDeactivate:  // the window lost the keyboard and the pointer
    case QEvent::Hide:              // the area's window was hidden or closed
    case QEvent::UngrabMouse: emit buttonsLost(); break;
    default: break;
  }
  return QWidget::event(event);
}

void TPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Scaled to the screen's density pixel for pixel, without smoothing.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, kPatternSide, kPatternSide), pixels_);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = PixelAt(event->position());
  emit mousePressed(event->button(), event->modifiers(), at.x(), at.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) emit buttonsLost();
  const QPoint at = PixelAt(event->position());
  emit mouseMoved(event->modifiers(), at.x(), at.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = PixelAt(event->position());
  emit mouseReleased(event->button(), event->modifiers(), at.x(), at.y());
}

}  // namespace nelt
