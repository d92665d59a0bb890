#include "platform/vcl/bevel_painter.h"

#include <QPainter>

#include "platform/vcl/color.h"

QRect DrawBevel(QPainter& painter, QRect rect, TPanelBevel bevel, int width) {
  if (bevel == TPanelBevel::bvNone) return rect;
  const QColor shadow = ColorToQColor(clBtnShadow), light = ColorToQColor(clBtnHighlight);
  for (int i = 0; i < width; ++i) {
    if (bevel != TPanelBevel::bvSpace) {
      const QColor topLeft = bevel == TPanelBevel::bvLowered ? shadow : light;
      const QColor bottomRight = bevel == TPanelBevel::bvLowered ? light : shadow;
      painter.setPen(topLeft);
      painter.drawLine(rect.topLeft(), rect.topRight());
      painter.drawLine(rect.topLeft(), rect.bottomLeft());
      painter.setPen(bottomRight);
      painter.drawLine(rect.bottomLeft(), rect.bottomRight());
      painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    rect.adjust(1, 1, -1, -1);
  }
  return rect;
}

namespace {

void Outline(QPainter& painter, const QRect& r, const QColor& color) {
  painter.fillRect(r.left(), r.top(), r.width(), 1, color);
  painter.fillRect(r.left(), r.bottom(), r.width(), 1, color);
  painter.fillRect(r.left(), r.top(), 1, r.height(), color);
  painter.fillRect(r.right(), r.top(), 1, r.height(), color);
}

}  // namespace

void DrawEtchedFrame(QPainter& painter, QRect rect, TPanelBevel bevel) {
  // Two outlines, the second one pixel down and right of the first, so every
  // edge reads the same way: grey then white for a groove, white then grey
  // for a ridge. Where they cross, the first lies on top.
  const QColor shadow = ColorToQColor(clBtnShadow), light = ColorToQColor(clBtnHighlight);
  const bool groove = bevel != TPanelBevel::bvRaised;
  Outline(painter, rect.adjusted(1, 1, 0, 0), groove ? light : shadow);
  Outline(painter, rect.adjusted(0, 0, -1, -1), groove ? shadow : light);
}
