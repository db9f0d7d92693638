// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QSlider>
#include <QWidget>

#include "core/network.h"
#include "ui/iteration_slider.h"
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

// The chart, whole: its description tells what it shows. The view's inner parts (the viewport
// it draws in, the frames of scroll bars it never shows) would each be an unnamed filler.
class TChartAccessible : public QAccessibleWidget {
 public:
  explicit TChartAccessible(QWidget* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// Enabled, and not under a modal window of its own program, such as an error box above it:
// what the keys and the mouse need to reach it.
bool TakesInput(const QWidget& widget) {
  if (!widget.isEnabled()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  return !modal || modal == widget.window();
}

// The iteration slider's own slider. Its name and description are read from its position when
// asked for, so a reader asking at the announcement of a new value hears that value's. It
// takes no value while disabled, from an assistive tool no more than from the keys, and it
// names the chart it steps as what it controls.
class TIterationAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TIterationAccessible(QWidget* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return Steps().Caption();
    if (kind == QAccessible::Description) return Steps().Description();
    return QAccessibleWidget::text(kind);
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto relations = QAccessibleWidget::relations(match);
    if (match & QAccessible::Controlled) {
      if (QWidget* shown = Steps().Controlled())
        relations.append({QAccessible::queryAccessibleInterface(shown), QAccessible::Controlled});
    }
    return relations;
  }

  QVariant currentValue() const override { return Slider().value(); }
  void setCurrentValue(const QVariant& value) override {
    // As a drag moves it: the new position first, announced, then the value.
    if (TakesInput(Slider())) Slider().setSliderPosition(value.toInt());
  }
  QVariant maximumValue() const override { return Slider().maximum(); }
  QVariant minimumValue() const override { return Slider().minimum(); }
  QVariant minimumStepSize() const override { return Slider().singleStep(); }

 private:
  QSlider& Slider() const { return *static_cast<QSlider*>(widget()); }
  const TIterationSlider& Steps() const {
    return *static_cast<const TIterationSlider*>(widget()->parentWidget());
  }
};

QAccessibleInterface* Accessible(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("nelt::TPaintBox")) return new TPaintBoxAccessible(widget);
  if (className == QLatin1String("QSlider") &&
      qobject_cast<TIterationSlider*>(widget->parentWidget()))
    return new TIterationAccessible(widget);
  // The slider's label and slider together, a named group.
  if (className == QLatin1String("nelt::TIterationSlider"))
    return new QAccessibleWidget(widget, QAccessible::Grouping);
  if (className == QLatin1String("nelt::TPictureBox"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (className == QLatin1String("nelt::TChartView")) return new TChartAccessible(widget);
  if (className == QLatin1String("nelt::TfmMain"))
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(Accessible); }

}  // namespace nelt
