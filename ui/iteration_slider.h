// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

namespace nelt {

// Steps through a recognition's competition: a slider over its iterations, 0 to the last,
// under a label that says which one is shown. The keys move it as any slider: the arrows by
// one, Page Up and Page Down by ten, Home and End to either end. Until there is a competition
// to show it is disabled, and its label says so. It takes the focus for its slider, and a
// screen reader hears the label's text as its name and the values shown as its description.
class TIterationSlider : public QWidget {
  Q_OBJECT

 public:
  explicit TIterationSlider(QWidget* parent = nullptr);

  // A new competition to step through: enabled, at its last iteration. It does not tell of
  // the move, as the caller shows that iteration itself.
  void ShowLast();
  int Iteration() const;
  // "Итерация 12 из 50", or where there is nothing to show, what the label says then.
  QString Caption() const;
  // What a screen reader is told the chosen iteration shows.
  void DescribeValues(const QString& values);

 signals:
  // The user chose another iteration to show.
  void iterationChanged();

 private:
  void ShowCaption();

  QLabel* label_;
  QSlider* slider_;
};

}  // namespace nelt
