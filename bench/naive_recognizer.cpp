// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/naive_recognizer.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPushButton>
#include <QValueAxis>

#include <algorithm>

namespace nelt::bench {
namespace {

// Scores the drawing against each reference pixel by pixel, lets the six scores compete, then
// shows them and the winner. Train and LoadSample only fill the images that Recognize reads on a
// click. Only opaque black counts as black; a pixel outside an image, or in one that failed to
// load, counts as not black.
bool IsBlackAt(const QImage& image, int x, int y) {
  return image.valid(x, y) && image.pixel(x, y) == qRgb(0, 0, 0);
}

}  // namespace

TNaiveRecognizer::TNaiveRecognizer()
    : recognize_(new QPushButton(QString::fromUtf8("Распознать"), this)),
      series_(new QLineSeries),
      axisY_(new QValueAxis),
      view_(new QChartView(this)),
      picture_(new QLabel(this)) {
  // Where the recognizer has its widgets.
  resize(688, 453);
  recognize_->setGeometry(8, 40, 75, 25);
  picture_->setGeometry(8, 304, 105, 105);
  view_->setGeometry(120, 8, 553, 337);
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->addSeries(series_);
  auto* axisX = new QValueAxis;
  axisX->setRange(0, kReferences - 1);
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  series_->attachAxis(axisX);
  series_->attachAxis(axisY_);
  view_->setChart(chart);
  connect(recognize_, &QPushButton::clicked, this, &TNaiveRecognizer::Recognize);
}

void TNaiveRecognizer::Train() {
  for (int k = 0; k < kReferences; ++k) references_[k] = QImage(QString("Picture/%1.bmp").arg(k));
}

void TNaiveRecognizer::LoadSample(const QString& name) {
  drawing_ = QImage(QString("Picture/%1.bmp").arg(name));
}

void TNaiveRecognizer::Recognize() {
  std::array<float, kReferences> value{};
  for (int k = 0; k < kReferences; ++k) {
    float score = 0.0f;
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y)
        score += IsBlackAt(drawing_, x, y) == IsBlackAt(references_[k], x, y) ? 0.5f : -0.5f;
    // All 10000 pixels agreeing give exactly 5000; 9000 agreeing and 1000 differing give 4500 -
    // 500 = 4000.
    value[k] = std::min(score, 5000.0f);
  }
  for (int iteration = 0; iteration < 50; ++iteration) {
    std::array<float, kReferences> next{};
    // Each output keeps its value and loses a twelfth of the other five's sum. From 4000 against
    // five of 2400, the leader gets 4000 - 1000 = 3000 and the others about 1267: the gap grows by
    // 13/12 a round. Nothing stops at zero, so outputs may turn negative.
    for (int k = 0; k < kReferences; ++k)
      for (int l = 0; l < kReferences; ++l) next[l] += (k == l ? 1.0f : -1.0f / 12) * value[k];
    // Replaced only once the round is complete, so every output is computed from the same old
    // values.
    value = next;
  }
  QList<QPointF> points;
  for (int k = 0; k < kReferences; ++k) points.append(QPointF(k, value[k]));
  series_->replace(points);
  const auto [low, high] = std::minmax_element(value.begin(), value.end());
  axisY_->setRange(*low, *high);
  // On a tie the lowest number wins, as max_element returns the first maximum.
  const int winner = static_cast<int>(std::max_element(value.begin(), value.end()) - value.begin());
  setWindowTitle(QString::number(winner));
  picture_->setPixmap(QPixmap(QString("%1.bmp").arg(winner)));
}

}  // namespace nelt::bench
