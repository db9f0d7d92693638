// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "core/network.h"
#include "ui/paint_box.h"

namespace nelt {
namespace {

// The drawing area: a canvas whose description tells its size and how much of it is black,
// so that someone who cannot see it knows whether anything is drawn or loaded.
class TPaintBoxAccessible : public QAccessibleWidget {
 public:
  explicit TPaintBoxAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Canvas) {}

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Description) return QAccessibleWidget::text(kind);
    const int black = static_cast<const TPaintBox*>(widget())->BlackPixelCount();
    return QString::fromUtf8("%1 × %2 точек, чёрных %3")
        .arg(kPatternSide)
        .arg(kPatternSide)
        .arg(black);
  }
};

QAccessibleInterface* Accessible(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("nelt::TPaintBox")) return new TPaintBoxAccessible(widget);
  if (className == QLatin1String("nelt::TPictureBox"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (className == QLatin1String("nelt::TChartView"))
    return new QAccessibleWidget(widget, QAccessible::Chart);
  if (className == QLatin1String("nelt::TfmMain"))
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(Accessible); }

}  // namespace nelt
