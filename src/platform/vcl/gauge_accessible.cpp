/*
 * Connects gauges to Qt's accessibility: the installed factory wraps a GaugeWidget in an
 * AccessibleFigure, which is handed ReadGauge to get the percentage and its text.
 */
#include "platform/vcl/gauge_accessible.h"

#include "platform/vcl/accessible_figure.h"
#include "platform/vcl/gauge_widget.h"

namespace {

AccessibleFigureReading ReadGauge(const QWidget* widget) {
  const int percent = static_cast<const GaugeWidget*>(widget)->percentDone();
  return {percent, 0, 100, QStringLiteral("%1%").arg(percent)};
}

QAccessibleInterface* GaugeInterface(const QString& key, QObject* object) {
  auto* gauge = qobject_cast<GaugeWidget*>(object);
  // Null declines the object, which leaves it to other factories.
  if (!gauge || key != QLatin1String(GaugeWidget::staticMetaObject.className())) return nullptr;
  return new AccessibleFigure(gauge, QAccessible::ProgressBar, ReadGauge, false);
}

}  // namespace

void InstallGaugeAccessibility() { InstallAccessibleFactory(GaugeInterface); }
