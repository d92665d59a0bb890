/*
 * Keeps the gauge's figures, colours, margins and caption, and draws them as a half-circle dial.
 * Setters store the new state and ask for a repaint. paintEvent computes the dial afresh from the
 * current size and margins, then draws the scale and, over it, the needle. Lengths are mostly
 * fractions of the radius, with lower limits that keep lines, text and hub visible on small dials.
 */
#include "platform/vbx/needle_gauge_widget.h"

#include <QPainter>
#include <algorithm>

#include "platform/vbx/figure_accessibility.h"
#include "platform/vbx/needle_gauge_geometry.h"
#include "platform/vcl/accessible_figure.h"
#include "platform/vcl/changed_value.h"
#include "platform/vcl/focus_mark.h"

namespace {

constexpr int kTicks = 10;  // one every tenth of the range

// Sizes relative to the dial's radius, so the dial looks the same at any size.
constexpr double kMajorTickLength = 0.14;
constexpr double kMinorTickLength = 0.07;
// Labels are centred inside the major ticks, which reach in to 0.86 of the radius.
constexpr double kLabelDistance = 0.70;
constexpr double kCaptionHeight = 0.36;
constexpr double kNeedleLength = 0.88;
constexpr double kHubRadius = 0.07;

QFont FontOfPixelSize(QFont font, double pixels) {
  // Qt needs a pixel size above zero. A radius of 80 gives 13 pixels for the labels; a radius of
  // 20 would give 3 and is raised to 6.
  font.setPixelSize(std::max(6, static_cast<int>(pixels)));
  return font;
}

// A text box of the text's size centred on a point.
QRectF TextBoxAround(const QFontMetricsF& metrics, const QString& text, QPointF centre) {
  const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
  return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

}  // namespace

NeedleGaugeWidget::NeedleGaugeWidget(QWidget* parent) : QWidget(parent) {
  // Leaves the background to paintEvent, whose fillRect must keep covering the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallNeedleGaugeAccessibility();
}

void NeedleGaugeWidget::setValue(int value) {
  // The value is not clamped to Min..Max here; only the needle's angle is, at paint time.
  if (ChangeValue(value_, value)) {
    update();
    AnnounceFigure(this);
  }
}

void NeedleGaugeWidget::setMinValue(int value) {
  if (ChangeValue(minValue_, value)) update();
}

void NeedleGaugeWidget::setMaxValue(int value) {
  if (ChangeValue(maxValue_, value)) update();
}

void NeedleGaugeWidget::setNeedleWidth(int width) {
  // Raised before it is compared and stored, so 0 and -5 both become 1.
  if (ChangeValue(needleWidth_, std::max(1, width))) update();
}

void NeedleGaugeWidget::setBackColor(const QColor& color) {
  if (ChangeValue(backColor_, color)) update();
}

void NeedleGaugeWidget::setForeColor(const QColor& color) {
  if (ChangeValue(foreColor_, color)) update();
}

// The four margin setters repaint on every call, even when the margin stays the same.
void NeedleGaugeWidget::setInnerTop(int pixels) {
  inner_.setTop(pixels);
  update();
}

void NeedleGaugeWidget::setInnerLeft(int pixels) {
  inner_.setLeft(pixels);
  update();
}

void NeedleGaugeWidget::setInnerRight(int pixels) {
  inner_.setRight(pixels);
  update();
}

void NeedleGaugeWidget::setInnerBottom(int pixels) {
  inner_.setBottom(pixels);
  update();
}

void NeedleGaugeWidget::setCaption(const QString& caption) {
  if (ChangeValue(caption_, caption)) update();
}

void NeedleGaugeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), backColor_);
  const NeedleDial dial = NeedleDialIn(size(), inner_);
  // Below a radius of 4 pixels, or with margins that leave no room, only the background and focus
  // mark are drawn.
  if (dial.radius >= 4) {
    painter.setRenderHint(QPainter::Antialiasing);
    paintScale(painter, dial);
    paintNeedle(painter, dial);
  }
  if (hasFocus()) DrawFocusMark(painter, rect());
}

void NeedleGaugeWidget::paintScale(QPainter& painter, const NeedleDial& dial) {
  const double r = dial.radius;
  painter.setPen(QPen(foreColor_, std::max(1.0, r / 40), Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from 3 o'clock, so this is
  // the upper half, with the pivot at the centre of the square.
  painter.drawArc(QRectF(dial.pivot - QPointF(r, r), QSizeF(2 * r, 2 * r)), 0, 180 * 16);
  painter.drawLine(DialPoint(dial, 180, r), DialPoint(dial, 0, r));

  for (int tick = 0; tick <= kTicks; ++tick) {
    // Runs from left to right: tick 0 is at 180 degrees, tick 3 at 126 and tick 10 at 0.
    const double angle = 180.0 - 180.0 * tick / kTicks;
    // Ticks 0, 5 and 10 are the long ones, under which the three labels stand. With a radius of 80
    // they are 11.2 pixels long, the others 5.6, measured inwards from the arc.
    const double length = (tick % 5 == 0 ? kMajorTickLength : kMinorTickLength) * r;
    painter.drawLine(DialPoint(dial, angle, r), DialPoint(dial, angle, r - length));
  }

  const QFont labelFont = FontOfPixelSize(font(), r * 0.17);
  const QFontMetricsF labels(labelFont);
  painter.setFont(labelFont);
  // The end labels sit on the base line, the middle one under the top tick.
  const double lift = labels.height() / 2 + r / 40;
  struct Label {
    const char* text;
    double angle;
    double lift;
  };
  // The texts are fixed marks for the share of the range and do not follow Min and Max: with a
  // range of 0 to 200, a value of 100 points at "50%".
  for (const Label& label : {Label{"0", 180, lift}, Label{"50%", 90, 0}, Label{"100", 0, lift}}) {
    const QString text = QString::fromLatin1(label.text);
    const QPointF centre =
        DialPoint(dial, label.angle, kLabelDistance * r) - QPointF(0, label.lift);
    painter.drawText(TextBoxAround(labels, text, centre), Qt::AlignCenter, text);
  }

  // Nothing may follow the caption in this method that has to be drawn without one.
  if (caption_.isEmpty()) return;
  const QFont captionFont = FontOfPixelSize(font(), r * 0.13);
  painter.setFont(captionFont);
  const QPointF centre = DialPoint(dial, 90, kCaptionHeight * r);
  painter.drawText(TextBoxAround(QFontMetricsF(captionFont), caption_, centre), Qt::AlignCenter,
                   caption_);
}

void NeedleGaugeWidget::paintNeedle(QPainter& painter, const NeedleDial& dial) {
  const double angle = NeedleAngleDegrees(value_, minValue_, maxValue_);
  // The shifted and turned axes serve the needle alone; the hub below uses dial.pivot in widget
  // coordinates and needs them restored.
  painter.save();
  painter.translate(dial.pivot);
  // The angle counts counter-clockwise, but QPainter turns clockwise for positive angles, hence
  // the minus sign. The needle can then be drawn as a plain line along the x axis.
  painter.rotate(-angle);
  painter.setPen(QPen(foreColor_, needleWidth_, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(0, 0), QPointF(kNeedleLength * dial.radius, 0));
  painter.restore();

  // Drawn last to cover the needle's root. A radius of 80 gives a hub of 5.6 pixels; the minimum
  // of 2 takes over below a radius of about 29.
  const double hub = std::max(2.0, kHubRadius * dial.radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(foreColor_);
  painter.drawEllipse(dial.pivot, hub, hub);
}
