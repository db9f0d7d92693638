// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace nelt {

// What one iteration shows, in words: who leads, and the six values.
struct TIterationWords {
  QString leader;
  QString values;
};

// Steps through a recognition's competition: a slider over its iterations, 0 to the last,
// under a label that says which one is shown and who leads there. The keys move it as any
// slider: the arrows by one, Page Up and Page Down by ten, Home and End to either end. Until
// there is a competition to show it is disabled, and its label says so. It takes the focus for
// its slider. A screen reader hears the iteration as the slider's name and who leads and the
// values as its description, read from the slider's position whenever they are asked for and
// announced before a move's new value is.
class TIterationSlider : public QWidget {
  Q_OBJECT

 public:
  using TWordsOf = std::function<TIterationWords(int iteration)>;

  explicit TIterationSlider(QWidget* parent = nullptr);

  // A new competition to step through, told by its words at each iteration: enabled, at its
  // last iteration. It does not tell of the move, as the caller shows that iteration itself.
  void ShowLast(TWordsOf words);
  int Iteration() const;
  // "Итерация 12 из 50", or where there is nothing to show, what the label says then.
  QString Caption() const;
  // The label's line: the caption and who leads, "Итерация 12 из 50: лидирует образ 2, ...".
  QString Line() const;
  // Who leads and the six values, or that there was no recognition yet.
  QString Description() const;
  // The control whose view the slider chooses, which a screen reader is told it controls.
  void SetControlled(QWidget* shown);
  QWidget* Controlled() const;

 signals:
  // The user chose another iteration to show.
  void iterationChanged();

 private:
  bool Shows() const;
  void ShowLine();
  // Tells readers that keep the slider's name and description that they changed.
  void Announce();

  QLabel* label_;
  QSlider* slider_;
  TWordsOf words_;
  int announced_ = -1;  // the position whose name and description readers were last told of
  QPointer<QWidget> controlled_;
};

}  // namespace nelt
