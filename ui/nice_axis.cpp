// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/nice_axis.h"

#include <QCategoryAxis>
#include <QChart>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace nelt {
namespace {

// 1, 2 or 5 times a power of ten near x: the next one up, or the nearest.
double NiceNumber(double x, bool up) {
  const double power = std::pow(10.0, std::floor(std::log10(x)));
  const double fraction = x / power;
  if (up) return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
  return (fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10) * power;
}

}  // namespace

TNiceAxis NiceAxis(double low, double high, int ticks) {
  const double step = NiceNumber(NiceNumber(high - low, true) / (ticks - 1), false);
  const double niceLow = std::floor(low / step) * step, niceHigh = std::ceil(high / step) * step;
  // A step is 1, 2 or 5 times a power of ten: that power's digits and no more.
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  return {niceLow, niceHigh, step, static_cast<int>(std::lround((niceHigh - niceLow) / step)) + 1,
          decimals};
}

TValueAxis LabelledAxis(const TNiceAxis& nice) {
  TValueAxis labelled{nice.low, nice.high, {}};
  for (int i = 0; i < nice.ticks; ++i) {
    const double value = nice.low + i * nice.step;
    labelled.labels.append(
        {QString::fromStdString(RussianNotation(FixedDecimal(value, nice.decimals))), value});
  }
  return labelled;
}

void LabelInFamily(QChart& chart, const QString& family) {
  for (QAbstractAxis* axis : chart.axes()) {
    QFont labels = axis->labelsFont();
    labels.setFamilies({family});
    axis->setLabelsFont(labels);
  }
}

void ShowOnAxis(const TValueAxis& labelled, QCategoryAxis& axis) {
  for (const QString& label : axis.categoriesLabels()) axis.remove(label);
  axis.setStartValue(labelled.low);
  for (const auto& [text, value] : labelled.labels) axis.append(text, value);
  axis.setRange(labelled.low, labelled.high);
}

}  // namespace nelt
