// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unMain.h"

#include "ui/error_display.h"
#include "ui/fonts.h"
#include "ui/screen_fit.h"
#include "ui/unNeltNeuro.h"

namespace nelt {

TfmMain* fmMain = nullptr;

namespace {
constexpr int kLogHeight = 89;
}

TfmMain::TfmMain(QWidget* parent) : QWidget(parent) {
  setupUi(this);
  move(0, 0);
  connect(btNelt, &QPushButton::clicked, this, [this] { RunHandler([this] { btNeltClick(); }); });
  FormCreate();
}

TfmMain::~TfmMain() { FormDestroy(); }

void TfmMain::FormCreate() {}

void TfmMain::FormDestroy() {}

// The recognizer lives for the modal show only; as the host's child it is its window's owner.
void TfmMain::btNeltClick() {
  TfMain recognizer(this);
  recognizer.exec();
}

void TfmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  mmLog->setGeometry(0, height() - kLogHeight, width(), kLogHeight);
}

void TfmMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) UseInstalledFamily(*this);
  QWidget::changeEvent(event);
}

void TfmMain::showEvent(QShowEvent* event) {
  KeepOnScreen(*this);
  QWidget::showEvent(event);
}

}  // namespace nelt
