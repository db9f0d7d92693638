#pragma once

#include <QDialog>

class QLabel;

namespace nelt {

// The error message box: a critical icon, the text and an OK button, in a plain dialog with a
// close box only. The text stays on one line unless the screen is too narrow for it, and
// then wraps between words.
class TMessageBox : public QDialog {
  Q_OBJECT

 public:
  TMessageBox(QWidget* parent, const QString& title, const QString& text);

  QString Text() const;
  bool TextWraps() const;
  // One line if the whole box then fits in `available` pixels; otherwise that wide, wrapping
  // between words. Showing the box fits it to the screen it opens on.
  void FitToWidth(int available);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* text_;
};

}  // namespace nelt
