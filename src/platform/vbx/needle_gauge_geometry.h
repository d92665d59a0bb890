#pragma once
// The dial of a needle gauge: a half circle whose pivot sits at the bottom
// centre of the area inside the gauge's inner margins, Min at its left end,
// the middle of the range at its top and Max at its right end.
#include <QMargins>
#include <QPointF>
#include <QSize>

struct NeedleDial {
  QPointF pivot;
  double radius;
};

// The largest half circle that fits inside the margins; radius 0 when none does.
NeedleDial NeedleDialIn(QSize widgetSize, const QMargins& inner);

// The needle's direction in degrees, counter-clockwise from 3 o'clock:
// 180 at minValue, 90 halfway, 0 at maxValue. A value outside the range
// pins the needle at the nearer end; an empty range (max <= min) keeps it
// at the left end.
double NeedleAngleDegrees(int value, int minValue, int maxValue);

// The point at distance from the pivot in the direction angleDegrees, with
// y growing downwards as on screen.
QPointF DialPoint(const NeedleDial& dial, double angleDegrees, double distance);
