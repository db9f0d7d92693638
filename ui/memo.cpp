// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/memo.h"

#include <QMimeData>

namespace nelt {
namespace {

// The null test comes first because formats() is called through the pointer.
bool HoldsData(const QMimeData* source) { return source && !source->formats().isEmpty(); }

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
  // The && keeps data without formats from reaching Qt's own check.
  return HoldsData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
  // Tested again here, since this can be called without canInsertFromMimeData being asked first.
  if (HoldsData(source)) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace nelt
