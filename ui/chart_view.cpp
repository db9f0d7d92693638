// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_view.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QHelpEvent>
#include <QLineSeries>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

#include "core/network.h"

namespace nelt {
namespace {

constexpr qreal kTipReach = 10;  // pixels from a point within which its tip shows
constexpr int kFocusFrameWidth = 2;

}  // namespace

// No legend, title, zoom or 3-D; no margins; white behind a clear back wall; one red line
// without point markers or value labels; axes that follow the points.
QLineSeries* TChartView::SetUpOneLine() {
  // The view's own chart: one set in its place would leave this one to leak.
  QChart* chart = this->chart();
  chart->legend()->hide();
  chart->setMargins(QMargins());
  chart->setBackgroundRoundness(0);
  chart->setBackgroundBrush(Qt::white);
  chart->setPlotAreaBackgroundVisible(false);
  chart->setAnimationOptions(QChart::NoAnimation);

  line_ = new QLineSeries(chart);
  line_->setPen(QPen(Qt::red));
  line_->setPointsVisible(false);
  line_->setPointLabelsVisible(false);
  chart->addSeries(line_);

  axisX_ = new QValueAxis(chart);
  axisX_->setLabelFormat("%g");              // the pattern numbers, the same in any notation
  axisX_->setTickCount(kPrototypeCount);     // one grid line per pattern number
  axisX_->setRange(0, kPrototypeCount - 1);  // whole numbers from the start, before any points
  // The outputs' axis labels its grid lines itself, in Russian notation.
  axisY_ = new QCategoryAxis(chart);
  axisY_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  LabelInFamily(*chart, font().family());
  line_->attachAxis(axisX_);
  line_->attachAxis(axisY_);
  // The outputs' labels are centred on their grid lines, so the top one reaches half its
  // height above the plot, where Qt's layout of the axes leaves it no room: that much room at
  // the top.
  QTextDocument label;  // as the chart lays a label out, less the margin it draws no ink in
  label.setDocumentMargin(0);
  label.setDefaultFont(axisY_->labelsFont());
  label.setPlainText(QStringLiteral("0"));
  // A pixel more for the half pixels by which the chart sets the plot and its labels in, and
  // for the same reason one at the right, where the last pattern number's label ends.
  const int labelReach = static_cast<int>(std::ceil(label.size().height() / 2)) + 1;
  chart->layout()->setContentsMargins(0, labelReach, 1, 0);
  // Before the first points the outputs' axis is there, as after six outputs of zero.
  FitValueAxis(0, 0);
  // Fitted once for a whole new set of points, not again for each one.
  connect(line_, &QXYSeries::pointsReplaced, this, &TChartView::FitAxesToPoints);
  connect(line_, &QXYSeries::pointAdded, this, &TChartView::FitAxesToPoints);
  return line_;
}

namespace {

constexpr int kValueTicks = 5;

}  // namespace

// Each axis is set once and only when it changes: every change lays the whole chart out anew.
void TChartView::FitAxesToPoints() {
  const QList<QPointF> points = line_->points();
  if (points.isEmpty()) return;
  const auto [left, right] = std::minmax_element(
      points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
  const auto [bottom, top] = std::minmax_element(
      points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
  const double xHigh = std::max(right->x(), left->x() + 1);
  if (axisX_->min() != left->x() || axisX_->max() != xHigh) axisX_->setRange(left->x(), xHigh);
  FitValueAxis(bottom->y(), top->y());
  // The empty chart has nothing to step through: held from its first points on.
  if (!plotHeld_) {
    plotHeld_ = true;
    HoldPlotArea();
  }
  viewport()->update();  // the new points, which the scene does not ask for
}

namespace {

TValueAxis ValueAxis(double low, double high) {
  // Six equal values still need a span to be drawn in.
  const TNiceAxis y =
      NiceAxis(low == high ? low - 1 : low, low == high ? high + 1 : high, kValueTicks);
  return LabelledAxis(y);
}

}  // namespace

void TChartView::FitValueAxis(double low, double high) {
  const TValueAxis y = ValueAxis(low, high);
  if (axisY_->min() == y.low && axisY_->max() == y.high && axisY_->count() == y.labels.size())
    return;
  ShowOnAxis(y, *axisY_);
  // Once shown, laid out now rather than by the layout request the changes post, which would
  // come after the next paint and paint the chart a second time. Before that the request comes
  // first, at the size the chart is shown at: a layout now would be of a size never shown.
  if (isVisible()) chart()->layout()->activate();
}

namespace {

// The labels the outputs' axis may take at their widest. Scores lie within ±5000, and each
// iteration multiplies their mean by 7/12 and their differences from it by 13/12: no value
// ever lies beyond 5000 + 10000 (13/12)^50 (some 552 000), and the axis ends at the round step
// beyond that. A decimal is written only where the axis spans a few units, which values this
// large never do: about the scores themselves, as six equal ones need.
TValueAxis WidestValueLabels() {
  const double reach =
      kSaturation + 2 * kSaturation * std::pow(13.0 / 12.0, kCompetitionIterations);
  TValueAxis widest = ValueAxis(-reach, 0);
  widest.labels += ValueAxis(-kSaturation, -kSaturation).labels;
  return widest;
}

}  // namespace

// Laid out around the widest labels, then held there: the chart lays its plot out anew
// for every new set of labels, and labels that widen as the slider steps would move it.
void TChartView::HoldPlotArea() {
  if (!plotHeld_) return;
  QChart* chart = this->chart();
  TValueAxis shown{axisY_->startValue(), axisY_->max(), {}};
  for (const QString& label : axisY_->categoriesLabels())
    shown.labels.append({label, axisY_->endValue(label)});
  chart->setPlotArea(QRectF());
  ShowOnAxis(WidestValueLabels(), *axisY_);
  chart->layout()->activate();
  chart->setPlotArea(chart->plotArea());
  ShowOnAxis(shown, *axisY_);
  chart->layout()->activate();
}

void TChartView::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  HoldPlotArea();
}

TChartView::TChartView(QWidget* parent) : QChartView(parent) {
  setRubberBand(QChartView::NoRubberBand);
  setInteractive(false);
  // Painted when the view is shown, resized or refitted to new points, and never again for the
  // scene's own report of what changed: that report comes after the first paint of a new
  // window and would paint the whole chart a second time.
  setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
}

void TChartView::SetPointTips(const QStringList& tips) { tips_ = tips; }

QString TChartView::PointTipAt(const QPoint& position) const {
  if (!line_) return {};
  const QList<QPointF> points = line_->points();
  QString tip;
  qreal nearest = kTipReach;
  for (qsizetype i = 0; i < points.size() && i < tips_.size(); ++i) {
    const QPointF at = mapFromScene(chart()->mapToPosition(points[i], line_));
    const qreal distance = std::hypot(at.x() - position.x(), at.y() - position.y());
    if (distance <= nearest) {
      nearest = distance;
      tip = tips_[i];
    }
  }
  return tip;
}

namespace {

// The tip in the system's colour for the text of tips, as its lines stand: the Windows style
// gives a tip the colour of its theme instead, which under Wine is a light grey on white.
QString TipInTipColour(const QString& tip) {
  return QStringLiteral("<p style=\"white-space:pre; color:%1\">%2</p>")
      .arg(QToolTip::palette().color(QPalette::ToolTipText).name(), tip.toHtmlEscaped());
}

}  // namespace

bool TChartView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = PointTipAt(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), TipInTipColour(tip), viewport());
    return true;
  }
  return QChartView::viewportEvent(event);
}

void TChartView::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TChartView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void TChartView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void TChartView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TChartView::focusInEvent(QFocusEvent* event) {
  QChartView::focusInEvent(event);
  viewport()->update();
}

void TChartView::focusOutEvent(QFocusEvent* event) {
  QChartView::focusOutEvent(event);
  viewport()->update();
}

// A frame in the highlight colour along the view's edge, in viewport coordinates.
void TChartView::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  if (!hasFocus()) return;
  painter->save();
  painter->resetTransform();
  painter->setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth));
  painter->setBrush(Qt::NoBrush);
  const int inset = kFocusFrameWidth / 2;
  painter->drawRect(viewport()->rect().adjusted(inset, inset, -inset - 1, -inset - 1));
  painter->restore();
}

}  // namespace nelt
