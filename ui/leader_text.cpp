// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/leader_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace nelt {
namespace {

// A gap between two singles has no more fraction bits than the smaller one's last bit: far
// fewer than this.
constexpr int kMostFractionBits = 160;

// "0", "0 и 2", "0, 2 и 4".
QString Numbers(const QList<int>& patterns) {
  QStringList numbers;
  for (int k : patterns) numbers << QString::number(k);
  if (numbers.size() == 1) return numbers.front();
  const QString last = numbers.takeLast();
  return numbers.join(QStringLiteral(", ")) + QString::fromUtf8(" и ") + last;
}

// The gap exactly, in Russian notation: a multiple of 2^-bits has exactly `bits` decimals, the
// last of them a 5.
QString GapText(double gap) {
  int bits = 0;
  while (bits < kMostFractionBits && std::ldexp(gap, bits) != std::trunc(std::ldexp(gap, bits)))
    ++bits;
  return QString::fromStdString(RussianNotation(FixedDecimal(gap, bits)));
}

}  // namespace

QString LeaderText(const TLayerValues& values, bool last) {
  const int leader = WinnerOf(values);
  const float top = values[leader];
  QList<int> leaders, runnersUp;
  float next = 0;
  for (int k = 0; k < kPrototypeCount; ++k)
    if (values[k] == top) leaders << k;
  for (int k = 0; k < kPrototypeCount; ++k) {
    if (values[k] == top) continue;
    if (runnersUp.isEmpty() || values[k] > next) {
      runnersUp = {k};
      next = values[k];
    } else if (values[k] == next) {
      runnersUp << k;
    }
  }
  QStringList parts;
  if (leaders.size() == kPrototypeCount)
    parts << QString::fromUtf8("все образы равны");
  else if (leaders.size() > 1)
    parts << QString::fromUtf8("образы %1 равны").arg(Numbers(leaders));
  else if (!last)
    parts << QString::fromUtf8("лидирует образ %1").arg(leader);
  if (last) parts << QString::fromUtf8("победил образ %1").arg(leader);
  if (!runnersUp.isEmpty())
    parts << QString::fromUtf8("отрыв %1 от %2 %3")
                 .arg(GapText(double(top) - double(next)))
                 .arg(runnersUp.size() == 1 ? QString::fromUtf8("образа")
                                            : QString::fromUtf8("образов"))
                 .arg(Numbers(runnersUp));
  return parts.join(QStringLiteral(", "));
}

QString SingleText(float value) {
  return QString::fromStdString(RussianNotation(ShortestPositional(value)));
}

QString ValuesText(const TLayerValues& values) {
  QStringList shown;
  for (int k = 0; k < kPrototypeCount; ++k)
    shown << QString::fromUtf8("образ %1: %2").arg(k).arg(SingleText(values[k]));
  return shown.join(QStringLiteral("; "));
}

}  // namespace nelt
