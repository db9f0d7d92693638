// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_manager.h"

namespace nelt {

// Where there is no X11, the window system reads Qt's window flags, which say it all.
void OfferOnlyMoveAndClose(QWidget&) {}

}  // namespace nelt
