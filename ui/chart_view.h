#pragma once

#include <QChartView>
#include <QStringList>

namespace nelt {

// The recognizer's chart. It takes no mouse buttons at all (there is nothing to zoom, pick or
// drag, and Qt 6.4's chart view crashes on some button chords), shows that it has the focus,
// and tells what a point stands for in a tooltip when the pointer rests near it.
class TChartView : public QChartView {
  Q_OBJECT

 public:
  explicit TChartView(QWidget* parent = nullptr);

  // The tooltip of each point of the chart's first series, in the order of its points.
  void SetPointTips(const QStringList& tips);
  // The tip of the point nearest to the viewport position, if one lies within reach of it.
  QString PointTipAt(const QPoint& position) const;

 protected:
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  QStringList tips_;
};

}  // namespace nelt
