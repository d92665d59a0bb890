/*
 * Describes the die and the gauge to Qt's accessibility layer. Each widget's constructor installs
 * its factory; when asked about an object, the factory checks it with Of and wraps it in an
 * AccessibleFigure that carries a reader function for the widget's current figures.
 */
#include "platform/vbx/figure_accessibility.h"

#include "platform/vbx/die_face_widget.h"
#include "platform/vbx/needle_gauge_widget.h"
#include "platform/vcl/accessible_figure.h"

namespace {

AccessibleFigureReading ReadDie(const QWidget* widget) {
  // The cast relies on DieInterface, which pairs this reader only with a widget that Of has
  // checked.
  const int face = static_cast<const DieFaceWidget*>(widget)->value();
  return {face, 1, 6, QString::number(face)};
}

AccessibleFigureReading ReadNeedle(const QWidget* widget) {
  const auto* gauge = static_cast<const NeedleGaugeWidget*>(widget);
  return {gauge->value(), gauge->minValue(), gauge->maxValue(), QString::number(gauge->value())};
}

// Qt may ask for an object under the name of its own class and then of its base classes. Both the
// type and the name must match, so a key such as "QWidget" gives null even for a die, as does a
// null object.
template <typename Widget>
Widget* Of(const QString& key, QObject* object) {
  auto* widget = qobject_cast<Widget*>(object);
  return widget && key == QLatin1String(Widget::staticMetaObject.className()) ? widget : nullptr;
}

QAccessibleInterface* DieInterface(const QString& key, QObject* object) {
  auto* die = Of<DieFaceWidget>(key, object);
  return die ? new AccessibleFigure(die, QAccessible::Graphic, ReadDie, true) : nullptr;
}

QAccessibleInterface* NeedleInterface(const QString& key, QObject* object) {
  auto* gauge = Of<NeedleGaugeWidget>(key, object);
  return gauge ? new AccessibleFigure(gauge, QAccessible::Dial, ReadNeedle, false) : nullptr;
}

}  // namespace

void InstallDieFaceAccessibility() { InstallAccessibleFactory(DieInterface); }
void InstallNeedleGaugeAccessibility() { InstallAccessibleFactory(NeedleInterface); }
