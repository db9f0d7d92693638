// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace nelt {

// Asks the window manager to offer only moving and closing for a top-level window that is
// about to be mapped (call it from the window's showEvent): no minimizing, maximizing or
// full screen. Qt's window flags say so to window managers that read the Motif hints; this
// says it to those that go by the window's type alone. One file per window system.
void OfferOnlyMoveAndClose(QWidget& window);

}  // namespace nelt
