// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace nelt {

// The program's icon at every size it is drawn in, the same the desktop menu shows.
QIcon ApplicationIcon();

}  // namespace nelt
