#include "ui/chart_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QXYSeries>

#include <cmath>

namespace nelt {
namespace {

constexpr qreal kTipReach = 10;  // pixels from a point within which its tip shows
constexpr int kFocusFrameWidth = 2;

}  // namespace

TChartView::TChartView(QWidget* parent) : QChartView(parent) {
  setRubberBand(QChartView::NoRubberBand);
  setInteractive(false);
}

void TChartView::SetPointTips(const QStringList& tips) { tips_ = tips; }

QString TChartView::PointTipAt(const QPoint& position) const {
  const QList<QAbstractSeries*> series = chart()->series();
  auto* line = series.isEmpty() ? nullptr : qobject_cast<QXYSeries*>(series.first());
  if (!line) return {};
  const QList<QPointF> points = line->points();
  QString tip;
  qreal nearest = kTipReach;
  for (qsizetype i = 0; i < points.size() && i < tips_.size(); ++i) {
    const QPointF at = mapFromScene(chart()->mapToPosition(points[i], line));
    const qreal distance = std::hypot(at.x() - position.x(), at.y() - position.y());
    if (distance <= nearest) {
      nearest = distance;
      tip = tips_[i];
    }
  }
  return tip;
}

bool TChartView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = PointTipAt(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, viewport());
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
