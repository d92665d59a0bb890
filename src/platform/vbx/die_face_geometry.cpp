/*
 * Supplies the die's outline and pip positions in logical units, and the transform that brings
 * them to a widget's pixels. Pips are placed as fractions of the face rectangle, so they follow
 * the face if its corners change.
 */
#include "platform/vbx/die_face_geometry.h"

#include <algorithm>

// Neighbouring shapes share corners, such as (10, 20) between the face, top and left sides, so a
// corner must be moved in each shape that uses it or a gap opens.
const DieShape& DieFaceShape() {
  static const DieShape shape{
      QRectF(QPointF(10, 20), QPointF(90, 96)),
      QPolygonF({{4, 26}, {18, 6}, {82, 6}, {96, 26}, {90, 20}, {10, 20}}),
      QPolygonF({{4, 26}, {10, 20}, {10, 96}, {4, 90}}),
      QPolygonF({{96, 26}, {90, 20}, {90, 96}, {96, 90}}),
  };
  return shape;
}

int ClampedDieValue(int value) { return std::clamp(value, 1, 6); }

std::vector<QPointF> DiePipCentres(int value) {
  const QRectF face = DieFaceShape().face;
  // The face spans 80 by 76 units from (10, 20), so at(0.25, 0.25) is (30, 39) and the centre is
  // (50, 58).
  auto at = [&face](double across, double down) {
    return QPointF(face.left() + across * face.width(), face.top() + down * face.height());
  };
  const QPointF centre = at(0.5, 0.5);
  const QPointF topLeft = at(0.25, 0.25), topRight = at(0.75, 0.25);
  const QPointF bottomLeft = at(0.25, 0.75), bottomRight = at(0.75, 0.75);
  switch (ClampedDieValue(value)) {
    case 1:
      return {centre};
    case 2:
      return {topRight, bottomLeft};
    case 3:
      return {topRight, centre, bottomLeft};
    case 4:
      return {topLeft, topRight, bottomLeft, bottomRight};
    case 5:
      return {topLeft, topRight, centre, bottomLeft, bottomRight};
    // After clamping only 6 is left for this case.
    default:
      return {topLeft, topRight, at(0.25, 0.5), at(0.75, 0.5), bottomLeft, bottomRight};
  }
}

QTransform DieLogicalToWidget(QSize widgetSize) {
  const double side = std::min(widgetSize.width(), widgetSize.height());
  QTransform transform;
  // Translating before scaling keeps the offset in widget pixels. For a 200 x 100 widget the side
  // is 100 and the offset (50, 0), so the logical centre (50, 50) lands at (100, 50).
  transform.translate((widgetSize.width() - side) / 2.0, (widgetSize.height() - side) / 2.0);
  transform.scale(side / kDieLogicalSize, side / kDieLogicalSize);
  return transform;
}
