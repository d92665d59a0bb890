#include "platform/vcl/accessible_figure.h"

#include <QAccessibleEvent>
#include <QList>
#include <QWidget>

AccessibleFigure::AccessibleFigure(QWidget* widget, QAccessible::Role role, Reader read,
                                   bool figureInName)
    : QAccessibleWidget(widget, role), read_(read), figureInName_(figureInName) {}

QString AccessibleFigure::text(QAccessible::Text t) const {
  const QString own = QAccessibleWidget::text(t);
  switch (t) {
    case QAccessible::Name:
      if (!figureInName_) return own;
      return own.isEmpty() ? read_(widget()).text
                           : own + QStringLiteral(", ") + read_(widget()).text;
    case QAccessible::Value:
      return read_(widget()).text;
    case QAccessible::Description:
      // Qt's own falls back to the tool tip, which the name already says.
      if (!widget()->accessibleDescription().isEmpty()) return widget()->accessibleDescription();
      return figureInName_ ? QString() : read_(widget()).text;
    default:
      return own;
  }
}

void* AccessibleFigure::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QVariant AccessibleFigure::currentValue() const { return read_(widget()).value; }
void AccessibleFigure::setCurrentValue(const QVariant&) {}
QVariant AccessibleFigure::maximumValue() const { return read_(widget()).maximum; }
QVariant AccessibleFigure::minimumValue() const { return read_(widget()).minimum; }
QVariant AccessibleFigure::minimumStepSize() const { return 1; }

void AnnounceFigure(QWidget* widget, int value, bool figureInName) {
  QAccessibleValueChangeEvent valueChanged(widget, value);
  QAccessible::updateAccessibility(&valueChanged);
  if (figureInName) {
    QAccessibleEvent nameChanged(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
  }
}

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
  static QList<QAccessible::InterfaceFactory> installed;
  if (installed.contains(factory)) return;
  installed.append(factory);
  QAccessible::installFactory(factory);
}
