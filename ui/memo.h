// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace nelt {

// The host's memo: plain text the user may type, paste or drop. Tab moves the focus on, as a
// desktop memo's does; every other key edits.
class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

 protected:
  // Every paste and drop comes through these two. Qt 6.4 crashes inserting clipboard data that
  // names no format at all, which is what X11 hands over when the clipboard's owner is gone:
  // such data, like none, inserts nothing.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace nelt
