/*
 * Holds the die's value and colours and paints them. A setter passes its new value to ChangeValue
 * and asks for a repaint only when that returns true; a new face is also announced to assistive
 * technology. Painting takes the shapes and pips from the geometry functions in logical units and
 * lets the painter's transform fit them to the widget.
 */
#include "platform/vbx/die_face_widget.h"

#include <QPainter>

#include "platform/vbx/die_face_geometry.h"
#include "platform/vbx/figure_accessibility.h"
#include "platform/vcl/accessible_figure.h"
#include "platform/vcl/changed_value.h"
#include "platform/vcl/focus_mark.h"

DieFaceWidget::DieFaceWidget(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background with this set, so paintEvent has to cover the whole widget
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallDieFaceAccessibility();
}

void DieFaceWidget::setValue(int value) {
  // Clamping comes before the comparison, so value_ stays within 1..6, and going from 6 to 9
  // counts as no change.
  if (ChangeValue(value_, ClampedDieValue(value))) {
    update();
    AnnounceFigure(this);
  }
}

void DieFaceWidget::setFillColor(const QColor& color) {
  if (ChangeValue(fillColor_, color)) update();
}

void DieFaceWidget::setBackColor(const QColor& color) {
  if (ChangeValue(backColor_, color)) update();
}

void DieFaceWidget::setTopSideColor(const QColor& color) {
  if (ChangeValue(topSideColor_, color)) update();
}

void DieFaceWidget::setRightSideColor(const QColor& color) {
  if (ChangeValue(rightSideColor_, color)) update();
}

void DieFaceWidget::setLeftSideColor(const QColor& color) {
  if (ChangeValue(leftSideColor_, color)) update();
}

void DieFaceWidget::setPipColor(const QColor& color) {
  if (ChangeValue(pipColor_, color)) update();
}

void DieFaceWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Filled before the transform is set, while rect() is still in pixels.
  painter.fillRect(rect(), backColor_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(DieLogicalToWidget(size()));

  const DieShape& shape = DieFaceShape();
  // The outline stays one pixel wide whatever the scale.
  QPen outline(Qt::black, 1);
  // Must be set before setPen, which takes a copy of the pen.
  outline.setCosmetic(true);
  outline.setJoinStyle(Qt::MiterJoin);
  painter.setPen(outline);
  painter.setBrush(topSideColor_);
  painter.drawPolygon(shape.topSide);
  painter.setBrush(leftSideColor_);
  painter.drawPolygon(shape.leftSide);
  painter.setBrush(rightSideColor_);
  painter.drawPolygon(shape.rightSide);
  // The face comes after the sides, so its outline lies on top along the shared edges.
  painter.setBrush(fillColor_);
  painter.drawRect(shape.face);

  painter.setPen(Qt::NoPen);
  painter.setBrush(pipColor_);
  for (const QPointF& centre : DiePipCentres(value_))
    painter.drawEllipse(centre, kDiePipRadius, kDiePipRadius);
  if (hasFocus()) DrawFocusMark(painter, rect());
}
