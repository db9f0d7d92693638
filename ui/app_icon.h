// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace nelt {

// The program's icon as its windows carry it: the sizes window managers draw a window's icon
// at (title bars, task bars, switchers). Menus and launchers take it from the installed theme,
// in every size and scalable.
QIcon ApplicationIcon();

}  // namespace nelt
