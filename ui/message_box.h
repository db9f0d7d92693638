// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QTextEdit;

namespace nelt {

// The error message box: a critical icon, the text and an OK button, in a modal dialog that
// window managers let the user only move and close (openbox also offers to minimize it). The
// text stays on one line unless the screen is too narrow for it, and then wraps between words
// (inside a word only where one is wider than the screen); a text too long for the screen's
// height scrolls. A short text still gets a box wide enough for its caption to show whole in
// the title bar. The text can be selected and copied.
class TMessageBox : public QDialog {
  Q_OBJECT

 public:
  TMessageBox(QWidget* parent, const QString& title, const QString& text);

  QString Text() const;
  bool TextWraps() const;
  bool TextScrolls() const;
  // One line if the whole box then fits in `available`; otherwise that wide, wrapping between
  // words, and no taller than `available`, scrolling what does not fit. Never narrower than
  // its caption needs, unless `available` is. Showing the box fits it to the screen it opens
  // on, its frame included.
  void FitInto(const QSize& available);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTextEdit* text_;
  bool wraps_ = false;
  bool scrolls_ = false;
};

}  // namespace nelt
