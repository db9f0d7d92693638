// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCategoryAxis;

namespace nelt {

struct TNiceAxis {
  double low, high, step;
  int ticks;
  int decimals;  // what the step needs after the decimal comma
};

// The range a reader of a chart expects: from low to high in round steps, about `ticks` of them.
TNiceAxis NiceAxis(double low, double high, int ticks);

// The axis set to run over `nice`, a grid line at each of its steps labelled in Russian notation.
void ShowOnAxis(const TNiceAxis& nice, QCategoryAxis& axis);

}  // namespace nelt
