/*
 * Works out the dial's place, the needle's angle and points on the dial, all in widget pixels and
 * degrees.
 */
#include "platform/vbx/needle_gauge_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

NeedleDial NeedleDialIn(QSize widgetSize, const QMargins& inner) {
  const double width = widgetSize.width() - inner.left() - inner.right();
  const double height = widgetSize.height() - inner.top() - inner.bottom();
  const QPointF pivot(inner.left() + width / 2.0, inner.top() + height);
  // A 221 x 100 widget with margins of 10 leaves 201 x 80, so the pivot is (110.5, 90) and the
  // radius 80, limited by the height.
  return NeedleDial{pivot, std::max(0.0, std::min(width / 2.0, height))};
}

double NeedleAngleDegrees(int value, int minValue, int maxValue) {
  // Also guards the code below, where std::clamp needs ordered bounds and the division a range
  // above zero.
  if (maxValue <= minValue) return 180.0;
  const double done = static_cast<double>(std::clamp(value, minValue, maxValue)) - minValue;
  const double share = done / (static_cast<double>(maxValue) - minValue);
  return 180.0 * (1.0 - share);
}

QPointF DialPoint(const NeedleDial& dial, double angleDegrees, double distance) {
  const double radians = angleDegrees * std::numbers::pi / 180.0;
  return dial.pivot + QPointF(distance * std::cos(radians), -distance * std::sin(radians));
}
