// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace nelt {
namespace {

constexpr int kExpectedBorder = 4;  // wider than most window managers' borders
constexpr int kLeastBorder = 1;     // a frame drawn at all takes a pixel on each side

}  // namespace

QRect ClientKeptInArea(const QRect& client, const QMargins& frame, const QRect& available) {
  const QSize room = available.size().shrunkBy(frame);
  const QSize size = client.size().boundedTo(room.expandedTo(QSize(0, 0)));
  const QRect wanted(client.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame));
  const int left =
      std::max(available.left(), std::min(wanted.left(), available.right() + 1 - wanted.width()));
  const int top =
      std::max(available.top(), std::min(wanted.top(), available.bottom() + 1 - wanted.height()));
  return {QPoint(left + frame.left(), top + frame.top()), size};
}

QMargins ExpectedFrame(const QWidget& window) {
  if (const QWindow* shown = window.windowHandle()) {
    // Under Wine the X window manager draws the frame, but the margins are worked out as
    // Windows would draw one, and can come out at less than none: openbox's one-pixel borders
    // were given as -1, and a long path's error box stood out of the screen.
    const QMargins margins = shown->frameMargins();
    if (!margins.isNull())
      return {std::max(margins.left(), kLeastBorder), std::max(margins.top(), kLeastBorder),
              std::max(margins.right(), kLeastBorder), std::max(margins.bottom(), kLeastBorder)};
  }
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return {kExpectedBorder, title + kExpectedBorder, kExpectedBorder, kExpectedBorder};
}

void KeepOnScreen(QWidget& window) {
  // A top-level window's position is its frame's; its size is the client's.
  const QMargins frame = ExpectedFrame(window);
  const QRect client(window.pos() + QPoint(frame.left(), frame.top()), window.size());
  const QScreen* screen = QGuiApplication::screenAt(client.center());
  if (!screen) screen = window.screen();
  if (!screen) return;
  const QRect kept = ClientKeptInArea(client, frame, screen->availableGeometry());
  // Placed by the client's rectangle: where the real frame is not yet known, a frame position
  // would be taken for the client's, and the frame would stick out by its own width.
  if (kept != client) window.setGeometry(kept);
}

}  // namespace nelt
