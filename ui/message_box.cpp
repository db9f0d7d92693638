// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ui/screen_fit.h"

namespace nelt {
namespace {

constexpr int kProbeWidth = 400;

// A title bar shows the caption beside the window's icon and its minimize, maximize and close
// buttons, each about as wide as the bar is high, with gaps that add about one more: where it
// has less room, the window manager elides the caption (openbox made "neltneuro" "ne...ro").
constexpr int kTitleBarSquares = 5;

// How wide the box must be for its title bar to show its caption whole: measured in the
// system's title bar font where Qt knows it (the application's otherwise), in bold, as many
// window managers draw it.
int CaptionedWidth(const QWidget& box) {
  QFont font = QApplication::font("QTitleBar");
  font.setBold(true);
  const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  return QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarSquares * bar;
}

// A dialog to the window manager, modal and transient for its window, so that it is kept above
// it: a title and a close box, which the Motif hints say to X11 window managers (openbox still
// offers to minimize a dialog), and on Windows the thin fixed frame of a dialog that is not
// resized; the other systems ignore that hint.
constexpr Qt::WindowFlags kBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                      Qt::MSWindowsFixedSizeDialogHint;

}  // namespace

TMessageBox::TMessageBox(QWidget* parent, const QString& title, const QString& text)
    : QDialog(parent, kBoxFlags) {
  setWindowTitle(title);
  setModal(true);

  auto* icon = new QLabel(this);
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()
                      ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                      .pixmap(iconSize, iconSize));
  icon->setAlignment(Qt::AlignTop);
  // Plain text that can be selected, never edited, and looks like the dialog's own.
  text_ = new QTextEdit(this);
  text_->setObjectName("text");
  text_->setReadOnly(true);
  text_->setAcceptRichText(false);
  text_->setPlainText(text);
  text_->setFrameShape(QFrame::NoFrame);
  text_->setFocusPolicy(Qt::ClickFocus);  // Tab and Enter stay with the OK button
  text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->viewport()->setAutoFillBackground(false);
  text_->document()->setDocumentMargin(0);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* message = new QHBoxLayout;
  message->addWidget(icon);
  message->addWidget(text_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(message);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TMessageBox::Text() const { return text_->toPlainText(); }

bool TMessageBox::TextWraps() const { return wraps_; }

bool TMessageBox::TextScrolls() const { return scrolls_; }

void TMessageBox::showEvent(QShowEvent* event) {
  if (const QScreen* shown = screen())
    FitInto(shown->availableGeometry().size().shrunkBy(ExpectedFrame(*this)));
  QDialog::showEvent(event);  // centred over the window it belongs to
  KeepOnScreen(*this);
}

void TMessageBox::FitInto(const QSize& available) {
  // Measured in a document of its own: the box's is laid out to the widget's width.
  QTextDocument document;
  document.setDefaultFont(text_->font());
  document.setDefaultTextOption(text_->document()->defaultTextOption());
  document.setDocumentMargin(0);
  document.setPlainText(text_->toPlainText());
  const auto laidOut = [&document](qreal width) {
    document.setTextWidth(width);
    return QSize(static_cast<int>(std::ceil(width < 0 ? document.idealWidth() : width)),
                 static_cast<int>(std::ceil(document.size().height())));
  };
  const QSize line = laidOut(-1);
  // What the icon, the button and the margins take, measured around a text area of a
  // moderate size: layouts do not measure widgets wider than QWIDGETSIZE_MAX.
  const QSize probe(std::min(line.width(), kProbeWidth), line.height());
  text_->setFixedSize(probe);
  layout()->activate();
  const QSize around = sizeHint() - probe;
  const QSize room = available - around;
  wraps_ = line.width() > room.width();
  QSize shown = wraps_ ? laidOut(std::max(room.width(), 1)) : line;
  // A short text is given the width its caption needs, as far as the room allows.
  shown.setWidth(
      std::max(shown.width(), std::min(CaptionedWidth(*this), available.width()) - around.width()));
  // Scrolled where it is taller than the room; the bar then takes its width from the text's.
  // Elsewhere there is no bar at all: one shown for a moment while the box is laid out would
  // narrow the text, wrap it and then stay, hiding all but the first line.
  scrolls_ = shown.height() > room.height();
  if (scrolls_) shown.setHeight(std::max(room.height(), line.height()));
  text_->setVerticalScrollBarPolicy(scrolls_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  text_->setFixedSize(shown);
  layout()->activate();
}

}  // namespace nelt
