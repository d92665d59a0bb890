/*
 * Checks the die first as pure geometry, then as pixels of a rendered widget. The rendering tests
 * share one 64 by 64 die, set its value and colours, and look up colours at logical points, which
 * the geometry functions map to widget pixels.
 */
#include "platform/vbx/die_face_widget.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/vbx/die_face_geometry.h"
#include "platform/vcl/color_matchers.h"

namespace {

TEST(DieFaceGeometry, OnePipPerPointAndValuesClampedToOneToSix) {
  for (int value = 1; value <= 6; ++value)
    EXPECT_EQ(DiePipCentres(value).size(), static_cast<size_t>(value));
  EXPECT_EQ(ClampedDieValue(0), 1);
  EXPECT_EQ(ClampedDieValue(-32768), 1);
  EXPECT_EQ(ClampedDieValue(7), 6);
}

TEST(DieFaceGeometry, PipsStayOnTheFace) {
  // The face is shrunk by one pip radius on each side, so a centre inside it means the whole pip
  // is on the face.
  const QRectF face = DieFaceShape().face;
  for (int value = 1; value <= 6; ++value)
    for (const QPointF& centre : DiePipCentres(value))
      EXPECT_TRUE(face.adjusted(kDiePipRadius, kDiePipRadius, -kDiePipRadius, -kDiePipRadius)
                      .contains(centre));
}

class DieFaceRendering : public ::testing::Test {
 protected:
  DieFaceRendering() { die.resize(64, 64); }

  // Every call renders the widget anew, so a setter's effect shows without running the event loop.
  QColor colorAt(QPointF logical) {
    const QPoint at = DieLogicalToWidget(die.size()).map(logical).toPoint();
    return die.grab().toImage().pixelColor(at);
  }

  QPointF faceCentre() const { return DieFaceShape().face.center(); }

  DieFaceWidget die;
};

TEST_F(DieFaceRendering, StartsOnFaceOneWithAPipInTheMiddle) {
  EXPECT_EQ(die.value(), 1);
  EXPECT_THAT(colorAt(faceCentre()), LooksLike(Qt::black));
  // Setting the value it already has must leave the pip in place.
  die.setValue(1);
  EXPECT_THAT(colorAt(faceCentre()), LooksLike(Qt::black));
}

TEST_F(DieFaceRendering, EvenFacesLeaveTheMiddleInTheFillColour) {
  die.setFillColor(QColor(192, 192, 192));
  die.setValue(6);
  EXPECT_THAT(colorAt(faceCentre()), LooksLike(QColor(192, 192, 192)));
  EXPECT_THAT(colorAt(DiePipCentres(6)[2]), LooksLike(Qt::black));
}

TEST_F(DieFaceRendering, SidesAndBackgroundInTheirColours) {
  die.setBackColor(Qt::blue);
  die.setTopSideColor(Qt::red);
  die.setLeftSideColor(Qt::green);
  die.setRightSideColor(Qt::cyan);
  EXPECT_THAT(colorAt({50, 12}), LooksLike(Qt::red));
  EXPECT_THAT(colorAt({7, 58}), LooksLike(Qt::green));
  EXPECT_THAT(colorAt({93, 58}), LooksLike(Qt::cyan));
  // The corner pixel lies outside the drawn die and shows the background.
  EXPECT_EQ(die.grab().toImage().pixelColor(0, 0), QColor(Qt::blue));
}

}  // namespace
