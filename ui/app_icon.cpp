// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app_icon.h"

static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace nelt {

QIcon ApplicationIcon() {
  InitIconResources();  // the resources live in a static library
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QString(":/icons/%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace nelt
