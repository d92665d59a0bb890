/*
 * Keeps progress within its range and paints it as a bar or a pie. The setters store through
 * ChangeValue and ask for a repaint only when it returns true; both range setters then run the
 * progress through setProgress again. Painting takes the filled share from the gauge geometry
 * functions and also records it as a path, by which paintText splits the percentage between two
 * colours.
 */
#include "platform/vcl/gauge_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/vcl/accessible_figure.h"
#include "platform/vcl/gauge_accessible.h"
#include "platform/vcl/changed_value.h"
#include "platform/vcl/gauge_geometry.h"
#include "platform/vcl/readable_text_color.h"

GaugeWidget::GaugeWidget(QWidget* parent) : QWidget(parent) { InstallGaugeAccessibility(); }

void GaugeWidget::setKind(Kind kind) {
  if (ChangeValue(kind_, kind)) update();
}

// A new range moves the bar even where the progress stays.
void GaugeWidget::setMinValue(int value) {
  if (ChangeValue(minValue_, value)) update();
  // Clamps the old progress to the new range for good: with progress 80, a maximum of 50 makes it
  // 50, and raising the maximum again does not bring 80 back.
  setProgress(progress_);
}

void GaugeWidget::setMaxValue(int value) {
  if (ChangeValue(maxValue_, value)) update();
  setProgress(progress_);
}

void GaugeWidget::setProgress(int progress) {
  // An empty range pins progress to the minimum; std::clamp must not be called with its bounds
  // reversed.
  const int inRange =
      maxValue_ > minValue_ ? std::clamp(progress, minValue_, maxValue_) : minValue_;
  if (ChangeValue(progress_, inRange)) update();
  // A range change comes here too; a reader hears of a new percentage only.
  if (percentDone() != announcedPercent_) {
    // In a range of 0 to 1000, going from 450 to 455 repaints but announces nothing, as both round
    // down to 45%.
    announcedPercent_ = percentDone();
    AnnounceFigure(this);
  }
}

int GaugeWidget::percentDone() const { return GaugePercentDone(progress_, minValue_, maxValue_); }

void GaugeWidget::setForeColor(const QColor& color) {
  if (ChangeValue(foreColor_, color)) update();
}

void GaugeWidget::setBackColor(const QColor& color) {
  if (ChangeValue(backColor_, color)) update();
}

void GaugeWidget::setTextColor(const QColor& color) {
  if (ChangeValue(textColor_, color)) update();
}

void GaugeWidget::setBorderStyle(BorderStyle style) {
  if (ChangeValue(borderStyle_, style)) update();
}

void GaugeWidget::setShowText(bool show) {
  if (ChangeValue(showText_, show)) update();
}

QSize GaugeWidget::sizeHint() const {
  return kind_ == Kind::Pie ? QSize(100, 100) : QSize(100, fontMetrics().height() + 6);
}

void GaugeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect box = rect();
  if (borderStyle_ == BorderStyle::Single) {
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both are
    // reduced by one to keep the right and bottom edges visible.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // The gauge is painted inside the frame; a framed widget two pixels wide has no room left and
    // stops below.
    box.adjust(1, 1, -1, -1);
  }
  if (box.isEmpty()) return;

  QPainterPath filled;
  if (kind_ == Kind::HorizontalBar) {
    const int fill = GaugeBarFillWidth(progress_, minValue_, maxValue_, box.width());
    painter.fillRect(box, backColor_);
    painter.fillRect(box.left(), box.top(), fill, box.height(), foreColor_);
    filled.addRect(box.left(), box.top(), fill, box.height());
  } else {
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the outline stays inside the widget.
    const QRectF oval = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(backColor_);
    painter.drawEllipse(oval);
    const int span = GaugePieSpan(progress_, minValue_, maxValue_);
    if (span != 0) {
      painter.setBrush(foreColor_);
      // A full pie would also show its radius line at 12 o'clock, so a full gauge is a plain
      // ellipse.
      if (span == -kGaugeFullCircle)
        painter.drawEllipse(oval);
      else
        painter.drawPie(oval, kGaugePieStartAngle, span);
      filled.moveTo(oval.center());
      // Paths take degrees where drawPie takes sixteenths: at 25% the span is -1440, which is -90
      // degrees here.
      filled.arcTo(oval, kGaugePieStartAngle / 16.0, span / 16.0);
      filled.closeSubpath();
    }
  }
  if (showText_) paintText(painter, box, filled);
}

// Over the filled and the empty part the text may need different colours to
// stay readable; it is drawn once per part, each clipped to its part.
void GaugeWidget::paintText(QPainter& painter, const QRect& box, const QPainterPath& filled) {
  const QString text = QStringLiteral("%1%").arg(percentDone());
  const QColor overFilled = ReadableTextColor(textColor_, foreColor_);
  const QColor overEmpty = ReadableTextColor(textColor_, backColor_);
  painter.setFont(font());
  // One colour suits both parts, so a single unclipped pass will do.
  if (overFilled == overEmpty) {
    painter.setPen(overEmpty);
    painter.drawText(box, Qt::AlignCenter, text);
    return;
  }
  QPainterPath whole;
  whole.addRect(box);
  painter.save();
  painter.setClipPath(filled);
  painter.setPen(overFilled);
  painter.drawText(box, Qt::AlignCenter, text);
  // The rest of the box, including the corners outside a pie, counts as empty. Both passes place
  // the text identically, so a digit cut by the boundary still joins up.
  painter.setClipPath(whole.subtracted(filled));
  painter.setPen(overEmpty);
  painter.drawText(box, Qt::AlignCenter, text);
  painter.restore();
}
