// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace nelt {

// Where a window whose client is `client` (in screen coordinates) and whose frame adds `frame`
// is to go so that the whole frame lies in `available`: where it already does, nowhere else;
// otherwise moved in, and where it is larger than the area, with the client made smaller.
QRect ClientKeptInArea(const QRect& client, const QMargins& frame, const QRect& available);

// The frame the window manager puts around a top-level window: the one the window system
// reports, at least a pixel on each side, and before it knows one, what the style's title bar
// and a border would take.
QMargins ExpectedFrame(const QWidget& window);

// Keeps the top-level window's whole frame on the available area of the screen it opens on,
// as ClientKeptInArea says. Called from the window's showEvent, before it is mapped.
void KeepOnScreen(QWidget& window);

}  // namespace nelt
