#pragma once
// What a painted control that shows one figure (a gauge's share, a die's
// face, a needle's reading) tells assistive technology: its role, its name,
// the figure as a value between a minimum and a maximum, and the figure in
// words ("45%") as its read-only text. A control whose name carries the
// figure ("Die 1, 5") says so, and then a new figure renames it too.
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QString>

struct AccessibleFigureReading {
  int value = 0;
  int minimum = 0;
  int maximum = 0;
  QString text;
};

class AccessibleFigure : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public QAccessibleTextInterface {
 public:
  using Reader = AccessibleFigureReading (*)(const QWidget* widget);
  AccessibleFigure(QWidget* widget, QAccessible::Role role, Reader read, bool figureInName);

  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // The figure is shown, not set: writes are ignored.
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

  // The figure in words, with no selection and no caret to move.
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // Sends the events for a new figure: value, text and, where the name
  // carries it, name changed.
  void Announce();

 private:
  QString Words() const { return read_(widget()).text; }

  Reader read_;
  bool figureInName_;
  QString announced_;  // the words assistive technology last heard
};

// Tells assistive technology that the figure of a widget with an
// AccessibleFigure changed; call it only when it did.
void AnnounceFigure(QWidget* widget);

// Installs a factory of accessible interfaces, once however often it is
// called: the widgets call it as they are made.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);
