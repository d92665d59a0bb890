#pragma once
// The drawing of a die, in a logical box of 100 x 100 units: the face that
// shows the pips, with the die's top, left and right sides as bevelled
// bands around it, as seen from the front and a little above.
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <vector>

inline constexpr double kDieLogicalSize = 100.0;
inline constexpr double kDiePipRadius = 7.5;

struct DieShape {
  QRectF face;
  QPolygonF topSide;
  QPolygonF leftSide;
  QPolygonF rightSide;
};

const DieShape& DieFaceShape();

// A die shows 1 to 6; other values show the nearer of the two.
int ClampedDieValue(int value);

// The centres of the pips for a value, in logical units.
std::vector<QPointF> DiePipCentres(int value);

// Maps the logical box onto the largest centred square of a widget.
QTransform DieLogicalToWidget(QSize widgetSize);
