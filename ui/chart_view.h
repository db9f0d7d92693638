// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>
#include <QStringList>

#include "ui/nice_axis.h"

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace nelt {

// The recognizer's chart: one line over the pattern numbers, whose axes follow its points
// and label them in Russian notation. It takes no mouse buttons at all (there is nothing to zoom,
// pick or drag, and Qt 6.4's chart view crashes on some button chords), shows that it has the
// focus, and tells what a point stands for in a tooltip when the pointer rests near it.
class TChartView : public QChartView {
  Q_OBJECT

 public:
  explicit TChartView(QWidget* parent = nullptr);

  // Sets the chart up with its one line, which it returns; replacing the line's points fits
  // the axes to them.
  QLineSeries* SetUpOneLine();

  // The tooltip of each point of the chart's first series, in the order of its points.
  void SetPointTips(const QStringList& tips);
  // The tip of the point nearest to the viewport position, if one lies within reach of it.
  QString PointTipAt(const QPoint& position) const;

 protected:
  bool viewportEvent(QEvent* event) override;
  // The plot area, once held, laid out for the new size and held there.
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  void FitAxesToPoints();
  // Round steps from low to high on the outputs' axis, labelled in Russian notation.
  void FitValueAxis(double low, double high);
  void HoldPlotArea();

  QStringList tips_;
  QLineSeries* line_ = nullptr;
  QValueAxis* axisX_ = nullptr;
  QCategoryAxis* axisY_ = nullptr;
  bool plotHeld_ = false;  // the plot area laid out around the widest labels and kept there
};

}  // namespace nelt
