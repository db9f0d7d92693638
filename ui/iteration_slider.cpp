// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/iteration_slider.h"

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
  DescribeValues(QString::fromUtf8("Распознавания ещё не было"));
  ShowCaption();
  connect(slider_, &QSlider::valueChanged, this, [this] {
    ShowCaption();
    emit iterationChanged();
  });
}

void TIterationSlider::ShowLast() {
  setEnabled(true);
  const QSignalBlocker quiet(slider_);
  slider_->setValue(kCompetitionIterations);
  ShowCaption();
}

int TIterationSlider::Iteration() const { return slider_->value(); }

QString TIterationSlider::Caption() const {
  // Disabled on its own, not with its window (as while a message box is open).
  if (!isEnabledTo(parentWidget())) return QString::fromUtf8("Итерации: распознавания ещё не было");
  return QString::fromUtf8("Итерация %1 из %2").arg(Iteration()).arg(kCompetitionIterations);
}

void TIterationSlider::DescribeValues(const QString& values) {
  slider_->setAccessibleDescription(values);
}

void TIterationSlider::ShowCaption() {
  const QString caption = Caption();
  label_->setText(caption);
  slider_->setAccessibleName(caption);
}

}  // namespace nelt
