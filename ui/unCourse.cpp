// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unCourse.h"

#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QGuiApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QShortcut>
#include <QValueAxis>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "ui/fonts.h"
#include "ui/leader_text.h"
#include "ui/nice_axis.h"
#include "ui/screen_fit.h"

namespace nelt {
namespace {

constexpr int kIterationTicks = 11;  // a grid line every 5 iterations
constexpr int kValueTicks = 6;
// Grid lines at the most on the logarithmic scale: the chart cuts labels short where they
// stand closer than about twice their height.
constexpr int kLogTicks = 5;
constexpr int kMarkerSide = 7;     // pixels
constexpr int kMarkWidth = 3;      // pixels
constexpr qreal kLineWidth = 1.5;  // pixels
constexpr QChar kThinSpace(0x2009), kNoBreakThinSpace(0x202F);

// Six lines that part in grey and for a reader who does not tell colours apart: each its own
// colour of the Okabe-Ito palette, its own dashes and its own point marker.
struct TLineLook {
  QRgb colour;
  Qt::PenStyle dashes;
  enum { Circle, Square, Triangle, Diamond, Cross, Plus } marker;
};
constexpr TLineLook kLooks[kPrototypeCount] = {
    {0xFF000000, Qt::SolidLine, TLineLook::Circle},
    {0xFFE69F00, Qt::DashLine, TLineLook::Square},
    {0xFF0072B2, Qt::DotLine, TLineLook::Triangle},
    {0xFF009E73, Qt::DashDotLine, TLineLook::Diamond},
    {0xFFD55E00, Qt::DashDotDotLine, TLineLook::Cross},
    {0xFFCC79A7, Qt::SolidLine, TLineLook::Plus},
};

QImage MarkerImage(const TLineLook& look) {
  QImage image(kMarkerSide, kMarkerSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = QColor::fromRgb(look.colour);
  painter.setPen(QPen(colour, kLineWidth));
  painter.setBrush(colour);
  const qreal e = kMarkerSide - 1, m = e / 2;
  switch (look.marker) {
    case TLineLook::Circle: painter.drawEllipse(QRectF(0.5, 0.5, e - 1, e - 1)); break;
    case TLineLook::Square: painter.drawRect(QRectF(0.5, 0.5, e - 1, e - 1)); break;
    case TLineLook::Triangle:
      painter.drawPolygon(
          QPolygonF({QPointF(m, 0.5), QPointF(e - 0.5, e - 0.5), QPointF(0.5, e - 0.5)}));
      break;
    case TLineLook::Diamond:
      painter.drawPolygon(QPolygonF({QPointF(m, 0), QPointF(e, m), QPointF(m, e), QPointF(0, m)}));
      break;
    case TLineLook::Cross:
      painter.drawLine(QPointF(0, 0), QPointF(e, e));
      painter.drawLine(QPointF(0, e), QPointF(e, 0));
      break;
    case TLineLook::Plus:
      painter.drawLine(QPointF(m, 0), QPointF(m, e));
      painter.drawLine(QPointF(0, m), QPointF(e, m));
      break;
  }
  return image;
}

// A double in the fewest digits that give it back, positionally, as Russian is written.
QString DoubleText(double value) {
  char buffer[400];  // the longest fixed double
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return QString::fromStdString(RussianNotation(std::string_view(buffer, result.ptr - buffer)));
}

// In double the sum and the spread of six singles are exact wherever their digits fit in a
// double's 53 bits; in recognitions' competitions about one row in a million is rounded, where
// a value passes within about 2^-12 of zero while another is near 2^17.
double Sum(const TLayerValues& values) {
  double sum = 0;
  for (float value : values) sum += value;
  return sum;
}

double Spread(const TLayerValues& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return double(*high) - double(*low);
}

}  // namespace

TfCourse::TfCourse(QWidget* owner, const QWidget* above) : QDialog(owner), above_(above) {
  setupUi(this);
  // A view kept above the recognizer, whose slider moves it, and which takes input while the
  // recognizer is modal: a tool window of its owner's.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(false);
  // Redrawn whenever the lines or the mark change.
  Chart1->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  // The view's drawing surface is a widget of its own, which a screen reader lists too.
  Chart1->viewport()->setAccessibleName(QString::fromUtf8("Линии образов"));
  connect(Button1, &QPushButton::clicked, this, &TfCourse::Button1Click);
  for (QRadioButton* scale : {rbValues, rbDeviations, rbSumSpread})
    connect(scale, &QRadioButton::toggled, this, [this](bool chosen) {
      if (chosen) rbScaleClick();
    });
  auto* copy = new QShortcut(QKeySequence::Copy, this);
  connect(copy, &QShortcut::activated, this, &TfCourse::Button1Click);
  Button1->setEnabled(false);
}

// The chart's lines and axes, made when the view is first shown: a chart in the process, shown
// or not, makes every click of the recognizer's own chart cost twice as much.
void TfCourse::SetUpChart() {
  QChart* chart = Chart1->chart();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  axisX_ = new QValueAxis(chart);
  axisX_->setRange(0, kCompetitionIterations);
  axisX_->setTickCount(kIterationTicks);
  axisX_->setLabelFormat("%g");  // whole iterations, the same in any notation
  axisX_->setTitleText(QString::fromUtf8("Итерация"));
  axisY_ = new QCategoryAxis(chart);
  axisY_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  for (int k = 0; k < kPrototypeCount; ++k) {
    const TLineLook& look = kLooks[k];
    auto* line = new QLineSeries(chart);
    line->setName(QString::fromUtf8("Образ %1").arg(k));
    QPen pen(QColor::fromRgb(look.colour), kLineWidth, look.dashes);
    line->setPen(pen);
    line->setLightMarker(MarkerImage(look));
    line->setMarkerSize(kMarkerSide);
    chart->addSeries(line);
    line->attachAxis(axisX_);
    line->attachAxis(axisY_);
    Series[k] = line;
  }
  const auto addLine = [&](const QString& name, const QPen& pen, QAbstractAxis* y) {
    auto* line = new QLineSeries(chart);
    line->setName(name);
    line->setPen(pen);
    chart->addSeries(line);
    line->attachAxis(axisX_);
    line->attachAxis(y);
    return line;
  };
  SumLine = addLine(QString::fromUtf8("|сумма|"), QPen(Qt::black, kLineWidth * 2), axisY_);
  SpreadLine =
      addLine(QString::fromUtf8("разброс"),
              QPen(QColor::fromRgb(kLooks[2].colour), kLineWidth * 2, Qt::DashLine), axisY_);
  axisMark_ = new QValueAxis(chart);
  axisMark_->setRange(0, 1);
  chart->addAxis(axisMark_, Qt::AlignRight);
  axisMark_->hide();
  Mark = addLine(QString::fromUtf8("Итерация слайдера"), QPen(QColor(0, 0, 0, 80), kMarkWidth),
                 axisMark_);
  chart->legend()->markers(Mark).front()->setVisible(false);
  LabelInFamily(*chart, font().family());
}

// Drawn only while shown, and when shown: a recognizer's click costs no more for a view that
// is closed.
void TfCourse::ShowCompetition(const TCompetitionHistory& history) {
  history_ = &history;
  Button1->setEnabled(true);
  if (isVisible()) PlotCourse();
}

void TfCourse::ShowIteration(int iteration) {
  iteration_ = iteration;
  if (!isVisible()) return;
  // Over the recognizer, which a window manager may raise above it when the slider is used there.
  raise();
  PlaceMark();
  DescribeIteration();
}

double TfCourse::Plotted(const TLayerValues& values, int k) const {
  // The values as they are, or less their mean.
  if (rbValues->isChecked()) return values[k];
  return values[k] - Sum(values) / kPrototypeCount;
}

void TfCourse::rbScaleClick() { PlotCourse(); }

// Each line through all the iterations, on an axis that holds every one of them: the picture
// of iteration 50 is to the same scale as that of iteration 0.
void TfCourse::PlotCourse() {
  if (!Mark) return;  // not yet shown
  const bool sumAndSpread = rbSumSpread->isChecked();
  for (QLineSeries* line : Series) line->setVisible(!sumAndSpread);
  for (QLineSeries* line : {SumLine, SpreadLine}) line->setVisible(sumAndSpread);
  if (history_ && sumAndSpread) PlotSumAndSpread();
  if (history_ && !sumAndSpread) PlotValues();
  PlaceMark();
  DescribeIteration();
}

void TfCourse::PlotValues() {
  double low = 0, high = 0;
  for (int k = 0; k < kPrototypeCount; ++k) {
    QList<QPointF> points;
    for (int i = 0; i <= kCompetitionIterations; ++i) {
      const double y = Plotted((*history_)[i], k);
      points.append(QPointF(i, y));
      low = std::min(low, y);
      high = std::max(high, y);
    }
    Series[k]->replace(points);
  }
  ShowOnAxis(LabelledAxis(NiceAxis(low, low == high ? low + 1 : high, kValueTicks)), *axisY_);
}

// A factor of 7/12 or 13/12 each step is a straight line on a logarithmic scale: the sum's falls
// until it reaches the roundings of the values to singles, the spread's rises. The axis is
// labelled with the powers of ten themselves, in Russian notation.
void TfCourse::PlotSumAndSpread() {
  QList<QPointF> sums, spreads;
  for (int i = 0; i <= kCompetitionIterations; ++i) {
    const double sum = Sum((*history_)[i]), spread = Spread((*history_)[i]);
    if (sum != 0) sums.append(QPointF(i, std::log10(std::abs(sum))));
    if (spread != 0) spreads.append(QPointF(i, std::log10(spread)));
  }
  SumLine->replace(sums);
  SpreadLine->replace(spreads);
  double low = 0, high = 1;
  for (const QList<QPointF>* line : {&sums, &spreads})
    for (const QPointF& point : *line) {
      low = std::min(low, std::floor(point.y()));
      high = std::max(high, std::ceil(point.y()));
    }
  const int decades = static_cast<int>(high - low);
  const int step = (decades + kLogTicks - 1) / kLogTicks;  // powers of ten a grid line apart
  TValueAxis powers{low, high, {}};
  for (int power = static_cast<int>(low); power <= static_cast<int>(high); power += step)
    powers.labels.append({QString::fromStdString(RussianNotation(
                              FixedDecimal(std::pow(10.0, power), std::max(0, -power)))),
                          power});
  ShowOnAxis(powers, *axisY_);
}

void TfCourse::PlaceMark() {
  if (!history_) return;
  Mark->replace({QPointF(iteration_, 0), QPointF(iteration_, 1)});
}

// The rule of the step where the student looks at its effect: the sum and the spread at the
// iteration shown and after the next step, and the values themselves for a screen reader.
void TfCourse::DescribeIteration() {
  const QString rule = QString::fromUtf8(
      "Шаг: y′(i) = y(i) − (1/12)·Σ y(j), j ≠ i: каждое значение минус 1/12 суммы пяти "
      "остальных. За шаг сумма шести умножается на 7/12, а разность любых двух — на 13/12.");
  if (!history_) {
    const QString empty = QString::fromUtf8(
        "Распознавания ещё не было: ход конкуренции появится после «Распознать».");
    Label1->setText(rule + "\n" + empty);
    Chart1->setAccessibleDescription(empty);
    return;
  }
  const TLayerValues& values = (*history_)[iteration_];
  QString numbers;
  if (iteration_ < kCompetitionIterations) {
    const TLayerValues& next = (*history_)[iteration_ + 1];
    numbers = QString::fromUtf8(
                  "Итерация %1 → %2: сумма %3 → %4; разброс (наибольшее − "
                  "наименьшее) %5 → %6.")
                  .arg(iteration_)
                  .arg(iteration_ + 1)
                  .arg(DoubleText(Sum(values)), DoubleText(Sum(next)), DoubleText(Spread(values)),
                       DoubleText(Spread(next)));
  } else {
    numbers =
        QString::fromUtf8("Итерация %1, последняя: сумма %2; разброс (наибольшее − наименьшее) %3.")
            .arg(iteration_)
            .arg(DoubleText(Sum(values)), DoubleText(Spread(values)));
  }
  // A long number is not parted where the label wraps its lines.
  Label1->setText(QString(rule + "\n" + numbers).replace(kThinSpace, kNoBreakThinSpace));
  Chart1->setAccessibleDescription(QString::fromUtf8("Итерация %1 из %2: %3. %4")
                                       .arg(iteration_)
                                       .arg(kCompetitionIterations)
                                       .arg(ValuesText(values), numbers));
}

QString TfCourse::TableText() const {
  if (!history_) return {};
  std::string table = "Итерация";
  for (int k = 0; k < kPrototypeCount; ++k) table += "\tОбраз " + std::to_string(k);
  table += '\n';
  for (int i = 0; i <= kCompetitionIterations; ++i) {
    table += std::to_string(i);
    for (float value : (*history_)[i]) table += '\t' + ShortestDecimal(value);
    table += '\n';
  }
  return QString::fromStdString(table);
}

void TfCourse::Button1Click() {
  if (history_) QGuiApplication::clipboard()->setText(TableText());
}

void TfCourse::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) UseInstalledFamily(*this);
  QDialog::changeEvent(event);
}

// First shown with its bottom edge just above `above`, over the chart it tells more of, so that
// the recognizer's slider stays in sight; always whole on the screen.
void TfCourse::showEvent(QShowEvent* event) {
  // The chart first, and the layout it changes applied now: a layout left pending resizes the
  // window after it was fitted to the screen (under Windows' fonts, past a small one's edge).
  if (!Mark) SetUpChart();
  PlotCourse();
  QWidget::layout()->activate();
  if (!testAttribute(Qt::WA_Moved)) {
    const QMargins frame = ExpectedFrame(*this);
    const QPoint anchor = above_->mapToGlobal(QPoint(0, 0));
    move(anchor.x() - frame.left(), anchor.y() - frame.top() - height() - frame.bottom());
  }
  KeepOnScreen(*this);
  QDialog::showEvent(event);
}

}  // namespace nelt
