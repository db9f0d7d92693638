// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <string>

namespace nelt {

// A picture shown at its natural size from the top-left corner, clipped to the box: never
// stretched, centred or scaled. Empty at creation.
class TPictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit TPictureBox(QWidget* parent = nullptr);

  // Shows the image file. On failure it throws the file's EImageFileError and keeps the
  // picture it showed.
  void LoadFromFile(const std::string& path);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace nelt
