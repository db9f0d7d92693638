// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unNeltNeuro.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <string>

#include "core/bitmap.h"
#include "core/image_paths.h"
#include "core/network.h"
#include "core/training.h"
#include "ui/error_display.h"
#include "ui/fonts.h"
#include "ui/leader_text.h"
#include "ui/screen_fit.h"
#include "ui/unCourse.h"

namespace nelt {

bool DrawingActive = false;

namespace {

constexpr TColor kDrawingColor = clBlack;
constexpr TColor kClearingColor = clWhite;
constexpr int kBrushReach = 1;      // a 3 x 3 square around the pointer
constexpr int kAreaFrameWidth = 2;  // the layout leaves 3 pixels free around the area

}  // namespace

TfMain::TfMain(QWidget* owner) : QDialog(owner) {
  setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  move(192, 114);
  chartLayoutSize_ = Chart1->size();
  chartMargin_ = width() - Chart1->geometry().right() - 1;
  sliderGap_ = TrackBar1->y() - Chart1->geometry().bottom() - 1;
  buttonGap_ = Button5->y() - TrackBar1->geometry().bottom() - 1;
  Series1 = Chart1->SetUpOneLine();
  Series1->setObjectName("Series1");
  Course = new TfCourse(this, TrackBar1);

  // Every handler runs as the window system runs it: an error ends it and is shown.
  const auto click = [this](QPushButton* button, void (TfMain::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { RunHandler([&] { (this->*handler)(); }); });
  };
  click(Button1, &TfMain::Button1Click);
  click(Button2, &TfMain::Button2Click);
  click(Button3, &TfMain::Button3Click);
  click(Button4, &TfMain::Button4Click);
  click(Button5, &TfMain::Button5Click);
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
  connect(TrackBar1, &TIterationSlider::iterationChanged, this, &TfMain::TrackBar1Change);
  TrackBar1->SetControlled(Chart1);
}

TfMain::~TfMain() { disconnect(pb, nullptr, this, nullptr); }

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

// Opened over the modal recognizer as a tool window of its own, so that it takes input; a
// second click brings it back to the front.
void TfMain::Button5Click() {
  Course->show();
  Course->raise();
  Course->activateWindow();
}

void TfMain::Button2Click() {
  ScorePrototypes(*pb);
  competition_ = RunCompetition();
  Course->ShowCompetition(competition_);
  // A new recognition is shown at its end, its outputs.
  TrackBar1->ShowLast([this](int iteration) { return IterationWords(iteration); });
  TrackBar1Change();
  const int w = SelectWinner();
  // What the chart shows, for a screen reader: it announces the change, as it does the caption's.
  Chart1->setAccessibleName(QString::fromUtf8("Выходы сети: победил образ %1").arg(w));
  setWindowTitle(QString::number(w));
  // Qt tells assistive technologies of a new title only for some windows: this one's is the
  // result, to be heard at once.
  QAccessibleEvent captionChanged(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&captionChanged);
  const std::string picture = ResultImagePath(w);
  Image1->LoadFromFile(picture);
  Image1->setAccessibleName(
      QString::fromUtf8("Образ %1 (%2)").arg(w).arg(QString::fromStdString(picture)));
}

TIterationWords TfMain::IterationWords(int iteration) const {
  const TLayerValues& values = competition_[iteration];
  return {LeaderText(values, iteration == kCompetitionIterations), ValuesText(values)};
}

void TfMain::TrackBar1Change() {
  const int iteration = TrackBar1->Iteration();
  const TLayerValues& scores = competition_.front();
  const TLayerValues& values = competition_[iteration];
  // After every iteration the values are the outputs, and named so.
  const bool outputs = iteration == kCompetitionIterations;
  const QString valueName =
      outputs ? QString::fromUtf8("Выход") : QString::fromUtf8("Итерация %1").arg(iteration);
  QList<QPointF> points;
  QStringList tips;
  for (int k = 0; k < kPrototypeCount; ++k) {
    points.append(QPointF(k, values[k]));
    tips << QString::fromUtf8("Образ %1\nСходство: %2\n%3: %4")
                .arg(k)
                .arg(SingleText(scores[k]))
                .arg(valueName)
                .arg(SingleText(values[k]));
  }
  // All points removed and the six appended, in one step.
  Series1->replace(points);
  Chart1->SetPointTips(tips);
  const TIterationWords words = IterationWords(iteration);
  Chart1->setAccessibleDescription(
      QString::fromUtf8("%1: %2; %3")
          .arg(outputs ? QString::fromUtf8("Выходы") : TrackBar1->Caption(), words.leader,
               words.values));
  Course->ShowIteration(iteration);
}

void TfMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) UseInstalledFamily(*this);
  QDialog::changeEvent(event);
}

void TfMain::showEvent(QShowEvent* event) {
  KeepOnScreen(*this);
  QDialog::showEvent(event);
}

void TfMain::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Under the chart: the slider and Button5 under it, each after its gap in the layout; then the
  // margin the chart keeps.
  const int below = sliderGap_ + TrackBar1->height() + buttonGap_ + Button5->height();
  const QSize room(width() - Chart1->x() - chartMargin_,
                   height() - Chart1->y() - below - chartMargin_);
  Chart1->resize(chartLayoutSize_.boundedTo(room).expandedTo(QSize(0, 0)));
  TrackBar1->setGeometry(Chart1->x(), Chart1->geometry().bottom() + 1 + sliderGap_, Chart1->width(),
                         TrackBar1->height());
  Button5->move(TrackBar1->x(), TrackBar1->geometry().bottom() + 1 + buttonGap_);
}

void TfMain::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = pb->geometry().marginsAdded(
      QMargins(kAreaFrameWidth, kAreaFrameWidth, kAreaFrameWidth, kAreaFrameWidth));
  frame.state |= QStyle::State_Sunken;
  frame.lineWidth = kAreaFrameWidth;
  frame.midLineWidth = 0;
  frame.frameShape = QFrame::StyledPanel;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

void TfMain::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace nelt
