#include "ui/unNeltNeuro.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QKeyEvent>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/bitmap.h"
#include "core/image_files.h"
#include "core/network.h"
#include "core/number_text.h"
#include "core/recognition.h"
#include "ui/error_display.h"
#include "ui/screen_fit.h"

namespace nelt {

bool DrawingActive = false;

namespace {

constexpr TColor kDrawingColor = clBlack;
constexpr TColor kClearingColor = clWhite;
constexpr int kBrushReach = 1;  // a 3 x 3 square around the pointer

}  // namespace

TfMain::TfMain(QWidget* owner) : QDialog(owner) {
  setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  move(192, 114);
  chartLayoutSize_ = Chart1->size();
  chartMargin_ = width() - Chart1->geometry().right() - 1;
  SetUpChart();

  // Every handler runs as the window system runs it: an error ends it and is shown.
  const auto click = [this](QPushButton* button, void (TfMain::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { RunHandler([&] { (this->*handler)(); }); });
  };
  click(Button1, &TfMain::Button1Click);
  click(Button2, &TfMain::Button2Click);
  click(Button3, &TfMain::Button3Click);
  click(Button4, &TfMain::Button4Click);
  connect(pb, &TPaintBox::mousePressed, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int X, int Y) {
            RunHandler([&] { pbMouseDown(b, s, X, Y); });
          });
  connect(pb, &TPaintBox::mouseMoved, this, [this](Qt::KeyboardModifiers s, int X, int Y) {
    RunHandler([&] { pbMouseMove(s, X, Y); });
  });
  connect(pb, &TPaintBox::mouseReleased, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int X, int Y) {
            RunHandler([&] { pbMouseUp(b, s, X, Y); });
          });
  connect(pb, &TPaintBox::buttonsLost, this, &TfMain::pbButtonsLost);
}

TfMain::~TfMain() { disconnect(pb, nullptr, this, nullptr); }

// No legend, title, zoom or 3-D; no margins; white behind a clear back wall; one red line
// without point markers or value labels; axes that follow the points.
void TfMain::SetUpChart() {
  // The view's own chart: one set in its place would leave this one to leak.
  QChart* chart = Chart1->chart();
  chart->legend()->hide();
  chart->setMargins(QMargins());
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setBackgroundRoundness(0);
  chart->setBackgroundBrush(Qt::white);
  chart->setPlotAreaBackgroundVisible(false);
  chart->setAnimationOptions(QChart::NoAnimation);

  Series1 = new QLineSeries(chart);
  Series1->setObjectName("Series1");
  Series1->setPen(QPen(Qt::red));
  Series1->setPointsVisible(false);
  Series1->setPointLabelsVisible(false);
  chart->addSeries(Series1);

  axisX_ = new QValueAxis(chart);
  axisX_->setLabelFormat("%g");              // the pattern numbers 0 to 5, the same in any notation
  axisX_->setTickCount(kPrototypeCount);     // one grid line per pattern number
  axisX_->setRange(0, kPrototypeCount - 1);  // whole numbers from the start, before any points
  // The outputs' axis labels its grid lines itself, in Russian notation.
  axisY_ = new QCategoryAxis(chart);
  axisY_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  Series1->attachAxis(axisX_);
  Series1->attachAxis(axisY_);
  // Fitted once for a whole new set of points, not again for each one.
  connect(Series1, &QXYSeries::pointsReplaced, this, &TfMain::FitAxesToSeries);
  connect(Series1, &QXYSeries::pointAdded, this, &TfMain::FitAxesToSeries);
}

namespace {

// 1, 2 or 5 times a power of ten near x: the next one up, or the nearest.
double NiceNumber(double x, bool up) {
  const double power = std::pow(10.0, std::floor(std::log10(x)));
  const double fraction = x / power;
  if (up) return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
  return (fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10) * power;
}

struct TNiceAxis {
  double low, high, step;
  int ticks;
  int decimals;  // what the step needs after the decimal comma
};

// The range a reader of the chart expects: from low to high in round steps.
TNiceAxis NiceAxis(double low, double high, int ticks) {
  const double step = NiceNumber(NiceNumber(high - low, true) / (ticks - 1), false);
  const double niceLow = std::floor(low / step) * step, niceHigh = std::ceil(high / step) * step;
  // A step is 1, 2 or 5 times a power of ten: that power's digits and no more.
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  return {niceLow, niceHigh, step, static_cast<int>(std::lround((niceHigh - niceLow) / step)) + 1,
          decimals};
}

constexpr int kValueTicks = 5;

// The value exactly, in the shortest digits that give the single back, as Russian is written.
QString PointTipNumber(float value) {
  return QString::fromStdString(RussianNotation(ShortestPositional(value)));
}

}  // namespace

// Each axis is set once and only when it changes: every change lays the whole chart out anew.
void TfMain::FitAxesToSeries() {
  const QList<QPointF> points = Series1->points();
  if (points.isEmpty()) return;
  const auto [left, right] = std::minmax_element(
      points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
  const auto [bottom, top] = std::minmax_element(
      points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
  const double xHigh = std::max(right->x(), left->x() + 1);
  if (axisX_->min() != left->x() || axisX_->max() != xHigh) axisX_->setRange(left->x(), xHigh);
  // Six equal values still need a span to be drawn in.
  const double low = bottom->y(), high = top->y();
  const TNiceAxis y =
      NiceAxis(low == high ? low - 1 : low, low == high ? high + 1 : high, kValueTicks);
  if (axisY_->min() == y.low && axisY_->max() == y.high && axisY_->count() == y.ticks) return;
  for (const QString& label : axisY_->categoriesLabels()) axisY_->remove(label);
  axisY_->setStartValue(y.low);
  for (int i = 0; i < y.ticks; ++i) {
    const double value = y.low + i * y.step;
    axisY_->append(QString::fromStdString(RussianNotation(FixedDecimal(value, y.decimals))), value);
  }
  axisY_->setRange(y.low, y.high);
}

void TfMain::pbMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { DrawingActive = true; }

void TfMain::pbMouseMove(Qt::KeyboardModifiers, int X, int Y) {
  if (!DrawingActive) return;
  for (int i = -kBrushReach; i <= kBrushReach; ++i)
    for (int j = -kBrushReach; j <= kBrushReach; ++j) pb->SetPixel(X + i, Y + j, kDrawingColor);
}

void TfMain::pbMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { DrawingActive = false; }

// Drawing lasts only while a button pressed on the area is held: a release that never
// reached the area (it went to a modal box, or the window closed first) ends it too.
void TfMain::pbButtonsLost() { DrawingActive = false; }

void TfMain::Button3Click() { pb->FillRect(pb->ClientRect(), kClearingColor); }

void TfMain::Button1Click() {
  TrainFromReferenceImages();
  Button3->click();
  // Training once per window: the next window the host opens may train again.
  Button1->setEnabled(false);
}

void TfMain::Button4Click() {
  const std::string text = e1->text().toStdString();
  TBitmap bitmap;
  bitmap.LoadFromFile(PatternImagePath(text));
  const QRect pattern(0, 0, kPatternSide, kPatternSide);
  pb->CopyRect(pattern, bitmap, pattern);
}

void TfMain::Button2Click() {
  ScorePrototypes(*pb);
  RunCompetition();
  QList<QPointF> points;
  QStringList tips;
  for (int k = 0; k < kPrototypeCount; ++k) {
    points.append(QPointF(k, Competitors[k].Value));
    tips << QString::fromUtf8("Образ %1\nСходство: %2\nВыход: %3")
                .arg(k)
                .arg(PointTipNumber(Prototypes[k].Output))
                .arg(PointTipNumber(Competitors[k].Value));
  }
  // All points removed and the six appended, in one step.
  Series1->replace(points);
  Chart1->SetPointTips(tips);
  const int w = SelectWinner();
  setWindowTitle(QString::number(w));
  Image1->LoadFromFile(ResultImagePath(w));
}

void TfMain::showEvent(QShowEvent* event) {
  KeepOnScreen(*this);
  QDialog::showEvent(event);
}

void TfMain::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const QSize room(width() - Chart1->x() - chartMargin_, height() - Chart1->y() - chartMargin_);
  Chart1->resize(chartLayoutSize_.boundedTo(room).expandedTo(QSize(0, 0)));
}

void TfMain::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace nelt
