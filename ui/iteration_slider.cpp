// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/iteration_slider.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/network.h"

namespace nelt {
namespace {

constexpr int kPageIterations = 10;  // Page Up and Page Down, and a tick mark each
constexpr int kLabelGap = 2;         // between the label and its slider

}  // namespace

TIterationSlider::TIterationSlider(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), slider_(new QSlider(Qt::Horizontal, this)) {
  label_->setObjectName("label");
  slider_->setObjectName("slider");
  slider_->setRange(0, kCompetitionIterations);
  slider_->setSingleStep(1);
  slider_->setPageStep(kPageIterations);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(kPageIterations);
  slider_->setValue(kCompetitionIterations);
  label_->setBuddy(slider_);
  // Who leads takes a second row where the window is narrow.
  label_->setWordWrap(true);
  // A group on the screen reader's tree, named, rather than an unnamed filler.
  setAccessibleName(QString::fromUtf8("Итерации"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(QMargins());
  layout->setSpacing(kLabelGap);
  layout->addWidget(label_);
  layout->addWidget(slider_);
  layout->addStretch();

  // The window's tab order names this widget; the focus goes on to its slider.
  setFocusPolicy(slider_->focusPolicy());
  setFocusProxy(slider_);
  setEnabled(false);
  ShowLine();
  // A move by the keys, the mouse or an assistive tool reaches its new position before its
  // value, whose change Qt announces before any slot hears of it: the name and description,
  // which follow the position, are announced first, so that a reader that keeps them has the
  // new ones when it hears of the value.
  connect(slider_, &QSlider::actionTriggered, this, [this] {
    if (slider_->sliderPosition() != slider_->value()) Announce();
  });
  connect(slider_, &QSlider::valueChanged, this, [this] {
    ShowLine();
    emit iterationChanged();
  });
}

void TIterationSlider::ShowLast(TWordsOf words) {
  words_ = std::move(words);
  setEnabled(true);
  const QSignalBlocker quiet(slider_);
  // As a move by the keys goes: to the last position, its new words told of, then the value.
  slider_->setTracking(false);
  slider_->setSliderPosition(kCompetitionIterations);
  slider_->setTracking(true);
  label_->setText(Line());
  Announce();
  slider_->setValue(kCompetitionIterations);
}

int TIterationSlider::Iteration() const { return slider_->value(); }

// Whether there is a competition to show. Not whether the slider is enabled: a window under a
// message box may be disabled with everything in it, the competition still there.
bool TIterationSlider::Shows() const { return static_cast<bool>(words_); }

// The words follow the slider's position: its value but while a move is under way, when it is
// the value about to be shown.
QString TIterationSlider::Caption() const {
  if (!Shows()) return QString::fromUtf8("Итерации: распознавания ещё не было");
  return QString::fromUtf8("Итерация %1 из %2")
      .arg(slider_->sliderPosition())
      .arg(kCompetitionIterations);
}

QString TIterationSlider::Line() const {
  if (!Shows()) return Caption();
  return Caption() + QStringLiteral(": ") + words_(slider_->sliderPosition()).leader;
}

QString TIterationSlider::Description() const {
  if (!Shows()) return QString::fromUtf8("Распознавания ещё не было");
  const TIterationWords words = words_(slider_->sliderPosition());
  return words.leader + QStringLiteral("; ") + words.values;
}

void TIterationSlider::SetControlled(QWidget* shown) { controlled_ = shown; }

QWidget* TIterationSlider::Controlled() const { return controlled_; }

void TIterationSlider::ShowLine() {
  label_->setText(Line());
  if (announced_ != slider_->sliderPosition()) Announce();
}

void TIterationSlider::Announce() {
  announced_ = slider_->sliderPosition();
  for (const QAccessible::Event change :
       {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
    QAccessibleEvent event(slider_, change);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace nelt
