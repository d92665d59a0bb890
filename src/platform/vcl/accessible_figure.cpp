/*
 * Presents a widget that shows one figure to assistive technology as a value, as read-only text
 * and, on request, as part of its name. Value, range and words come through the reader function at
 * the moment they are asked for, so the interface keeps no copy that could go stale. The one thing
 * remembered is the last announced wording, which Announce needs as the old text of its update
 * event. AnnounceFigure is the way in for widgets whose figure changed.
 */
#include "platform/vcl/accessible_figure.h"

#include <QAccessibleEvent>
#include <QList>
#include <QWidget>

// Words() calls read_, so read_ has to be declared, and thereby initialised, before announced_.
AccessibleFigure::AccessibleFigure(QWidget* widget, QAccessible::Role role, Reader read,
                                   bool figureInName)
    : QAccessibleWidget(widget, role),
      read_(read),
      figureInName_(figureInName),
      announced_(Words()) {}

QString AccessibleFigure::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: {
      const QString own = QAccessibleWidget::text(t);
      if (!figureInName_) return own;
      return own.isEmpty() ? Words() : own + QStringLiteral(", ") + Words();
    }
    case QAccessible::Value:
      return Words();
    case QAccessible::Description:
      // Qt's own falls back to the tool tip, which the name already says.
      return widget()->accessibleDescription();
    default:
      return QAccessibleWidget::text(t);
  }
}

void* AccessibleFigure::interface_cast(QAccessible::InterfaceType t) {
  // The cast picks the right base subobject before the type is lost in void*; the caller cannot
  // adjust the pointer afterwards.
  if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QVariant AccessibleFigure::currentValue() const { return read_(widget()).value; }
void AccessibleFigure::setCurrentValue(const QVariant&) {}
QVariant AccessibleFigure::maximumValue() const { return read_(widget()).maximum; }
QVariant AccessibleFigure::minimumValue() const { return read_(widget()).minimum; }
QVariant AccessibleFigure::minimumStepSize() const { return 1; }

QString AccessibleFigure::text(int startOffset, int endOffset) const {
  const QString words = Words();
  // A negative or too large end means the end of the words: for "45%", offsets 1 and -1 become 1
  // and 3 and give "5%".
  if (endOffset < 0 || endOffset > words.size()) endOffset = int(words.size());
  startOffset = qBound(0, startOffset, endOffset);
  return words.mid(startOffset, endOffset - startOffset);
}

int AccessibleFigure::characterCount() const { return int(Words().size()); }

void AccessibleFigure::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
}

QRect AccessibleFigure::characterRect(int) const { return {}; }

QString AccessibleFigure::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return {};
}

void AccessibleFigure::Announce() {
  const AccessibleFigureReading now = read_(widget());
  QAccessibleValueChangeEvent valueChanged(widget(), now.value);
  QAccessible::updateAccessibility(&valueChanged);
  if (now.text != announced_) {
    // Reports the whole old wording as replaced from offset 0, so announced_ may only be
    // overwritten after the event is sent.
    QAccessibleTextUpdateEvent textChanged(widget(), 0, announced_, now.text);
    QAccessible::updateAccessibility(&textChanged);
    announced_ = now.text;
  }
  if (figureInName_) {
    QAccessibleEvent nameChanged(widget(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
  }
}

void AnnounceFigure(QWidget* widget) {
  // Only while assistive technology listens: asking for the interface makes
  // it, and nobody reads it otherwise.
  if (!QAccessible::isActive()) return;
  // The cast yields null for a widget whose interface is of another class, and nothing is sent.
  if (auto* figure = dynamic_cast<AccessibleFigure*>(QAccessible::queryAccessibleInterface(widget)))
    figure->Announce();
}

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
  static QList<QAccessible::InterfaceFactory> installed;
  if (installed.contains(factory)) return;
  installed.append(factory);
  QAccessible::installFactory(factory);
}
