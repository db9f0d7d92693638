// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <array>

#include "core/network.h"
#include "ui_unCourse.h"

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace nelt {

// The course of a recognition's competition, for a student of the network: each pattern's
// value over all the iterations, one line each, the recognizer's iteration marked, the step's
// rule with what it does to the sum and the spread there, and the whole table to copy. It
// belongs to the recognizer that opens it and shows that recognizer's last recognition.
class TfCourse : public QDialog, public Ui::TfCourse {
  Q_OBJECT

 public:
  // `above` is the owner's control the view first opens above.
  TfCourse(QWidget* owner, const QWidget* above);

  // The lines, one per pattern, over x = iteration; and the mark, a vertical line at the
  // recognizer's iteration from the plot's bottom (0) to its top (1). Made when the view is
  // first shown.
  std::array<QLineSeries*, kPrototypeCount> Series{};
  QLineSeries* Mark = nullptr;
  // On the third scale instead of the patterns' lines: the decimal logarithms of the sum's
  // magnitude (where it is not 0) and of the spread, highest less lowest.
  QLineSeries* SumLine = nullptr;
  QLineSeries* SpreadLine = nullptr;

  // A new recognition's competition, which the owner keeps for as long as this view lives.
  void ShowCompetition(const TCompetitionHistory& history);
  // The iteration the recognizer's slider shows.
  void ShowIteration(int iteration);
  // The values, a header row and one row per iteration, tab-separated with LF line ends, each
  // number as the command line prints it; empty before a recognition.
  QString TableText() const;

  void Button1Click();  // copy the table
  void rbScaleClick();  // the scale chosen

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SetUpChart();
  // What the chosen linear scale plots for pattern k after an iteration.
  double Plotted(const TLayerValues& values, int k) const;
  void PlotCourse();
  void PlotValues();
  void PlotSumAndSpread();
  void PlaceMark();
  void DescribeIteration();

  const QWidget* above_;
  const TCompetitionHistory* history_ = nullptr;  // the owner's, once it has recognized
  int iteration_ = kCompetitionIterations;
  QValueAxis* axisX_ = nullptr;
  QCategoryAxis* axisY_ = nullptr;
  QValueAxis* axisMark_ = nullptr;  // 0 at the plot's bottom, 1 at its top, never shown
};

}  // namespace nelt
