// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app_icon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace nelt {

QIcon ApplicationIcon() {
  InitIconResources();  // the resources live in a static library
  // Every size is decoded at once and sent with every window, so only these. The reader is
  // told the format and to trust it: otherwise it loads every image plugin Qt has to ask
  // whether the file is theirs.
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QImageReader reader(QString(":/icons/%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace nelt
