// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/network.h"

namespace nelt {

// Who leads the six values of one iteration and by how much, in words a student reads:
// "лидирует образ 2, отрыв 3566,8 от образа 3". The leader is the one recognition would name
// the winner (WinnerOf), and after the last iteration it is named so; patterns whose values are
// equal to its are said to be equal, and the gap is to the next lower value: the difference of
// the two, exact in double, written out exactly, every digit it has and none more.
QString LeaderText(const TLayerValues& values, bool last);

// A single exactly, in the shortest digits that give it back, as Russian is written: how the
// windows write every value of the network.
QString SingleText(float value);
// The six values so, each named by its pattern: "образ 0: −611,7156; образ 1: …".
QString ValuesText(const TLayerValues& values);

}  // namespace nelt
