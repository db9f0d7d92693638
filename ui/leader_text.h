// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/network.h"

namespace nelt {

// Who leads the six values of one iteration and by how much, in words a student reads:
// "лидирует образ 2, отрыв 3566,8 от образа 3". Patterns whose values are equal at the top are
// said to be equal, and the gap is to the next lower value. After the last iteration the leader
// is the winner, as recognition chooses it (WinnerOf). The gap
// is the difference of the two values, exact in double, written out exactly: every digit it
// has and none more.
QString LeaderText(const TLayerValues& values, bool last);

}  // namespace nelt
