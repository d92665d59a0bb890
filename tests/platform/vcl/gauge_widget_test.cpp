/*
 * Checks the gauge from its arithmetic up to its painted pixels. The first tests call the percent,
 * fill-width, pie-angle and text-colour helpers directly. The rest set up a GaugeWidget in a
 * fixture, render it to an image and probe pixels for the expected colours. Probe positions follow
 * from the widget sizes set in the fixtures or tests, so resizing a gauge means working them out
 * again.
 */
#include "platform/vcl/gauge_widget.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/vcl/color_matchers.h"
#include "platform/vcl/gauge_geometry.h"
#include "platform/vcl/readable_text_color.h"

namespace {

TEST(GaugeGeometry, ShareOfTheRange) {
  EXPECT_EQ(GaugePercentDone(45, 0, 100), 45);
  EXPECT_EQ(GaugePercentDone(-3, 0, 100), 0);
  EXPECT_EQ(GaugePercentDone(130, 0, 100), 100);
  // 5 of 8 is 62.5 percent; the fraction is dropped. An empty range such as 5 to 5 yields 0
  // instead of dividing by zero.
  EXPECT_EQ(GaugePercentDone(5, 0, 8), 62);
  EXPECT_EQ(GaugePercentDone(5, 5, 5), 0);
  // 45 percent of 55 pixels is 24.75, cut to 24. 55 is what a one-pixel border leaves of the
  // 57-pixel-wide bar used below.
  EXPECT_EQ(GaugeBarFillWidth(45, 0, 100, 55), 24);
  EXPECT_EQ(GaugeBarFillWidth(100, 0, 100, 55), 55);
}

TEST(GaugeGeometry, PieSpanGrowsClockwiseFromTwelve) {
  // Qt counts pie angles in sixteenths of a degree, and negative spans run clockwise: 45 percent
  // of 360 degrees is 162, hence -162 * 16.
  EXPECT_EQ(kGaugePieStartAngle, 90 * 16);
  EXPECT_EQ(GaugePieSpan(0, 0, 100), 0);
  EXPECT_EQ(GaugePieSpan(45, 0, 100), -162 * 16);
  EXPECT_EQ(GaugePieSpan(100, 0, 100), -360 * 16);
}

TEST(ReadableTextColor, KeepsItsColourUnlessItWouldVanish) {
  EXPECT_EQ(ReadableTextColor(Qt::black, Qt::yellow), QColor(Qt::black));
  EXPECT_EQ(ReadableTextColor(Qt::black, Qt::red), QColor(Qt::black));
  EXPECT_EQ(ReadableTextColor(Qt::white, QColor(0, 0, 128)), QColor(Qt::white));
  // Yellow on yellow falls back to black, and black on dark blue to white, so the replacement
  // depends on the background.
  EXPECT_EQ(ReadableTextColor(Qt::yellow, Qt::yellow), QColor(Qt::black));
  EXPECT_EQ(ReadableTextColor(Qt::black, QColor(0, 0, 128)), QColor(Qt::white));
}

QImage Render(GaugeWidget& gauge) { return gauge.grab().toImage(); }

// Matches exact colours, so blended edge pixels of smoothed text or curves don't count.
bool HasColor(const QImage& image, const QColor& color) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color) return true;
  return false;
}

class BarGauge : public ::testing::Test {
 protected:
  BarGauge() {
    gauge.resize(57, 17);
    gauge.setForeColor(Qt::red);
    // The text would otherwise cover some of the probed pixels.
    gauge.setShowText(false);
  }
  GaugeWidget gauge;
};

TEST_F(BarGauge, FillsItsShareFromTheLeft) {
  EXPECT_FALSE(HasColor(Render(gauge), Qt::red));
  const QImage empty = Render(gauge);
  gauge.setProgress(50);
  const QImage half = Render(gauge);
  // Half of the 55 inner pixels is 27, so the fill ends near x = 27: 10 lies well inside it and 46
  // well outside.
  EXPECT_EQ(half.pixelColor(10, 8), QColor(Qt::red));
  EXPECT_EQ(half.pixelColor(46, 8), QColor(Qt::white));
  gauge.setProgress(100);
  const QImage full = Render(gauge);
  EXPECT_EQ(empty.pixelColor(50, 8), QColor(Qt::white));
  EXPECT_EQ(full.pixelColor(50, 8), QColor(Qt::red));
}

TEST_F(BarGauge, SingleBorderIsAOnePixelFrame) {
  gauge.setProgress(100);
  EXPECT_EQ(Render(gauge).pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(Render(gauge).pixelColor(1, 1), QColor(Qt::red));
  gauge.setBorderStyle(GaugeWidget::BorderStyle::None);
  EXPECT_EQ(Render(gauge).pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(BarGauge, ProgressStaysWithinTheRange) {
  gauge.setProgress(140);
  EXPECT_EQ(gauge.progress(), 100);
  // Lowering the maximum pulls the stored progress of 100 down to 50, which is then the whole
  // range.
  gauge.setMaxValue(50);
  EXPECT_EQ(gauge.progress(), 50);
  EXPECT_EQ(gauge.percentDone(), 100);
  gauge.setProgress(-1);
  EXPECT_EQ(gauge.progress(), 0);
}

TEST_F(BarGauge, TextStaysReadableOverBothColours) {
  gauge.resize(120, 30);
  gauge.setForeColor(Qt::black);
  gauge.setTextColor(Qt::black);
  QFont font = gauge.font();
  font.setPixelSize(20);
  font.setBold(true);
  gauge.setFont(font);
  gauge.setShowText(true);
  gauge.setProgress(50);
  const QImage image = Render(gauge);
  // The text straddles the fill edge: white over the black part, black over
  // the white part.
  const QImage filledHalf = image.copy(40, 5, 20, 20);
  // The inner width is 118, so the fill covers x = 1 to 59. The first crop ends at 59 and this one
  // starts at 61, and both stay clear of the black frame.
  const QImage emptyHalf = image.copy(61, 5, 20, 20);
  EXPECT_TRUE(HasColor(filledHalf, Qt::white));
  EXPECT_TRUE(HasColor(emptyHalf, Qt::black));
}

class PieGauge : public ::testing::Test {
 protected:
  PieGauge() {
    gauge.resize(137, 145);
    gauge.setKind(GaugeWidget::Kind::Pie);
    gauge.setBorderStyle(GaugeWidget::BorderStyle::None);
    gauge.setForeColor(Qt::red);
    gauge.setBackColor(Qt::yellow);
    gauge.setShowText(false);
  }
  GaugeWidget gauge;
};

TEST_F(PieGauge, SliceStartsAtTwelveAndGrowsClockwise) {
  const QImage empty = Render(gauge);
  EXPECT_FALSE(HasColor(empty, Qt::red));
  // The centre is near (68, 72), so the probes at x = 36 or 100 and y = 40 or 105 fall in the four
  // quarters of the pie.
  EXPECT_EQ(empty.pixelColor(100, 40), QColor(Qt::yellow));
  gauge.setProgress(25);
  const QImage quarter = Render(gauge);
  EXPECT_EQ(quarter.pixelColor(100, 40), QColor(Qt::red));    // upper right
  EXPECT_EQ(quarter.pixelColor(36, 40), QColor(Qt::yellow));  // upper left
  EXPECT_EQ(quarter.pixelColor(100, 105), QColor(Qt::yellow));
  gauge.setProgress(100);
  const QImage full = Render(gauge);
  EXPECT_EQ(full.pixelColor(36, 40), QColor(Qt::red));
  EXPECT_EQ(full.pixelColor(36, 105), QColor(Qt::red));
}

TEST_F(PieGauge, WritesThePercentageInTheMiddle) {
  QFont font = gauge.font();
  font.setPixelSize(19);
  font.setBold(true);
  gauge.setFont(font);
  gauge.setShowText(true);
  gauge.setProgress(45);
  // A crop around the centre, away from the rim, so the black found there comes from the text.
  const QImage middle = Render(gauge).copy(48, 60, 41, 25);
  EXPECT_TRUE(HasColor(middle, Qt::black));
}

}  // namespace
