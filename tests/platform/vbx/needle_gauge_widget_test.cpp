/*
 * Checks the needle gauge in two layers: the functions that turn a value and a size into an angle
 * and a dial, and the pixels the widget paints. The rendering tests use the same geometry
 * functions to find where the needle should lie, then sample the colour there.
 */
#include "platform/vbx/needle_gauge_widget.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/vbx/needle_gauge_geometry.h"
#include "platform/vcl/color_matchers.h"

namespace {

struct AngleCase {
  int value;
  int minValue;
  int maxValue;
  double degrees;
};

TEST(NeedleGaugeGeometry, NeedleAngleAcrossAndBeyondTheRange) {
  // The angle runs from 180 at the minimum down to 0 at the maximum: 25 of 100 gives 180 - 45 =
  // 135. Values outside are clamped, and the empty range 7..7 gives 180.
  const AngleCase cases[] = {
      {0, 0, 100, 180},   {50, 0, 100, 90}, {100, 0, 100, 0}, {25, 0, 100, 135},
      {-20, 0, 100, 180}, {250, 0, 100, 0}, {15, 10, 20, 90}, {5, 7, 7, 180},
  };
  for (const AngleCase& c : cases)
    EXPECT_DOUBLE_EQ(NeedleAngleDegrees(c.value, c.minValue, c.maxValue), c.degrees)
        << c.value << " in " << c.minValue << ".." << c.maxValue;
}

TEST(NeedleGaugeGeometry, DialSitsOnTheBottomOfTheInnerArea) {
  // The inner area is 201 by 80, so the pivot is at x = 10 + 100.5 and the radius is the smaller
  // of 100.5 and 80.
  const NeedleDial dial = NeedleDialIn(QSize(221, 100), QMargins(10, 10, 10, 10));
  EXPECT_EQ(dial.pivot, QPointF(110.5, 90));
  EXPECT_DOUBLE_EQ(dial.radius, 80);
  EXPECT_DOUBLE_EQ(NeedleDialIn(QSize(100, 100), QMargins(0, 0, 0, 0)).radius, 50);
  // Margins wider than the widget give radius 0, not a negative one.
  EXPECT_DOUBLE_EQ(NeedleDialIn(QSize(10, 10), QMargins(10, 10, 10, 10)).radius, 0);
  EXPECT_EQ(DialPoint(dial, 90, 80), QPointF(110.5, 10));
}

class NeedleGaugeRendering : public ::testing::Test {
 protected:
  NeedleGaugeRendering() {
    gauge.resize(221, 100);
    gauge.setInnerTop(10);
    gauge.setInnerLeft(10);
    gauge.setInnerRight(10);
    gauge.setInnerBottom(10);
  }

  // A point half way along the needle when it points at angleDegrees.
  QColor colorAlong(double angleDegrees) {
    const NeedleDial dial = NeedleDialIn(gauge.size(), gauge.innerMargins());
    const QPoint at = DialPoint(dial, angleDegrees, 0.52 * dial.radius).toPoint();
    return gauge.grab().toImage().pixelColor(at);
  }

  NeedleGaugeWidget gauge;
};

TEST_F(NeedleGaugeRendering, NeedlePointsAtTheValue) {
  EXPECT_EQ(gauge.grab().toImage().pixelColor(2, 2), QColor(Qt::yellow));
  gauge.setValue(50);
  EXPECT_THAT(colorAlong(90), LooksLike(Qt::black));
  EXPECT_THAT(colorAlong(45), LooksLike(Qt::yellow));
  gauge.setValue(75);
  // 75 of 100 gives 180 - 135 = 45 degrees.
  EXPECT_THAT(colorAlong(45), LooksLike(Qt::black));
  EXPECT_THAT(colorAlong(90), LooksLike(Qt::yellow));
}

TEST_F(NeedleGaugeRendering, ValueAboveMaxPinsTheNeedleAtTheRightEnd) {
  gauge.setValue(60);
  const QImage atSixty = gauge.grab().toImage();
  gauge.setValue(133);
  EXPECT_EQ(gauge.value(), 133);
  // 72 degrees is where 60 stood, so the needle has left it.
  EXPECT_THAT(colorAlong(72), LooksLike(Qt::yellow));
  gauge.setValue(100);
  const QImage atMax = gauge.grab().toImage();
  gauge.setValue(133);
  EXPECT_EQ(gauge.grab().toImage(), atMax);
  // Guards against the equality above holding merely because the picture never changes.
  EXPECT_NE(atMax, atSixty);
}

TEST_F(NeedleGaugeRendering, ColoursAndNeedleWidthFollowTheSetters) {
  gauge.setBackColor(Qt::white);
  gauge.setForeColor(Qt::blue);
  gauge.setNeedleWidth(9);
  gauge.setValue(50);
  const NeedleDial dial = NeedleDialIn(gauge.size(), gauge.innerMargins());
  const QImage image = gauge.grab().toImage();
  const QPoint along = DialPoint(dial, 90, 0.52 * dial.radius).toPoint();
  // A needle 9 pixels wide reaches about 4 to each side of its axis, so 3 pixels off is still
  // needle.
  EXPECT_THAT(image.pixelColor(along + QPoint(3, 0)), LooksLike(Qt::blue));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
}

}  // namespace
