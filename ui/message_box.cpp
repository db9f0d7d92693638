#include "ui/message_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace nelt {

TMessageBox::TMessageBox(QWidget* parent, const QString& title, const QString& text)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(title);
  setModal(true);

  auto* icon = new QLabel(this);
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()
                      ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                      .pixmap(iconSize, iconSize));
  icon->setAlignment(Qt::AlignTop);
  text_ = new QLabel(text, this);
  text_->setObjectName("text");
  text_->setTextFormat(Qt::PlainText);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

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

QString TMessageBox::Text() const { return text_->text(); }

bool TMessageBox::TextWraps() const { return text_->wordWrap(); }

void TMessageBox::showEvent(QShowEvent* event) {
  if (const QScreen* shown = screen()) FitToWidth(shown->availableGeometry().width());
  QDialog::showEvent(event);
}

void TMessageBox::FitToWidth(int available) {
  text_->setWordWrap(false);
  text_->setMinimumWidth(0);
  text_->setMaximumWidth(QWIDGETSIZE_MAX);
  layout()->activate();
  const int oneLine = sizeHint().width();
  if (oneLine <= available) return;
  const int frame = oneLine - text_->sizeHint().width();
  text_->setWordWrap(true);
  text_->setFixedWidth(std::max(available - frame, 0));
  layout()->activate();
}

}  // namespace nelt
