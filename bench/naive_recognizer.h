// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>

class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;

namespace nelt::bench {

// The recognizer window written the obvious way, the click benchmark's peer: the same six
// references, rules and window (a button, a chart of the six outputs, the winner's number as
// the caption and its picture), each pixel read with QImage::pixel, the competition a double
// loop in single precision, the chart given its points with QLineSeries::replace.
class TNaiveRecognizer : public QDialog {
  Q_OBJECT

 public:
  TNaiveRecognizer();

  // Picture/0.bmp .. Picture/5.bmp of the current directory.
  void Train();
  // Picture/<name>.bmp as the drawing.
  void LoadSample(const QString& name);
  QPushButton* RecognizeButton() const { return recognize_; }

 private slots:
  void Recognize();

 private:
  static constexpr int kSide = 100;
  static constexpr int kReferences = 6;

  std::array<QImage, kReferences> references_;
  QImage drawing_;
  QPushButton* recognize_;
  QLineSeries* series_;
  QValueAxis* axisY_;
  QChartView* view_;
  QLabel* picture_;
};

}  // namespace nelt::bench
