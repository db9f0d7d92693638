// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_box.h"

#include <QPainter>

#include "core/bitmap.h"
#include "ui/qt_colors.h"

namespace nelt {

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) {}

// Only bitmaps are ever shown here: every result picture's name ends in ".bmp". Of a picture
// larger than the box only what it shows is decoded and kept.
void TPictureBox::LoadFromFile(const std::string& path) {
  TBitmap bitmap;
  bitmap.LoadFromFile(path, TBlockSize{width(), height()});
  picture_ = ToQImage(bitmap.Image());
  update();
}

void TPictureBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace nelt
