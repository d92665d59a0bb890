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

void DrawEtchedFrame(QPainter& painter, QRect rect, TPanelBevel bevel) {
  const TPanelBevel other =
      bevel == TPanelBevel::bvLowered ? TPanelBevel::bvRaised : TPanelBevel::bvLowered;
  DrawBevel(painter, rect.adjusted(0, 0, -1, -1), bevel);
  DrawBevel(painter, rect.adjusted(1, 1, 0, 0), other);
}
