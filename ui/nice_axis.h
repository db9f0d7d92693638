// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QCategoryAxis;
class QChart;

namespace nelt {

struct TNiceAxis {
  double low, high, step;
  int ticks;
  int decimals;  // what the step needs after the decimal comma
};

// The range a reader of a chart expects: from low to high in round steps, about `ticks` of them.
TNiceAxis NiceAxis(double low, double high, int ticks);

// An axis's range and its grid lines' labels, in Russian notation, by value.
struct TValueAxis {
  double low, high;
  QList<QPair<QString, double>> labels;
};

// A grid line at each of the round steps, labelled with as many decimals as the step needs.
TValueAxis LabelledAxis(const TNiceAxis& nice);

// The axis set to run over `labelled`, with its grid lines and labels.
void ShowOnAxis(const TValueAxis& labelled, QCategoryAxis& axis);

// Every axis of the chart labelled in `family`, at the size the chart gives its labels: a chart
// asks for Arial, which not every system has, and a system without it may show a serif face.
void LabelInFamily(QChart& chart, const QString& family);

}  // namespace nelt
