#pragma once
// What a painted control that shows one figure (a gauge's share, a die's
// face, a needle's reading) tells assistive technology: its role, its name,
// the figure as a value between a minimum and a maximum, and the figure in
// words as the value's text and, unless the control has one of its own, as
// its description. A control whose name carries the figure ("Die 1, 5")
// says so, and then a new figure renames it too.
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QString>

struct AccessibleFigureReading {
  int value = 0;
  int minimum = 0;
  int maximum = 0;
  QString text;
};

class AccessibleFigure : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  using Reader = AccessibleFigureReading (*)(const QWidget* widget);
  AccessibleFigure(QWidget* widget, QAccessible::Role role, Reader read, bool figureInName);

  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;  // the figure is shown, not set
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  Reader read_;
  bool figureInName_;
};

// Tells assistive technology that the figure of a widget with an
// AccessibleFigure is now `value`; call it only when the figure changed.
void AnnounceFigure(QWidget* widget, int value, bool figureInName);

// Installs a factory of accessible interfaces, once however often it is
// called: the widgets call it as they are made.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);
