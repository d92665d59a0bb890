#include "platform/vcl/bevel_painter.h"

#include <QPainter>

QRect DrawBevel(QPainter& painter, QRect rect, TPanelBevel bevel, int width) {
  if (bevel == TPanelBevel::bvNone) return rect;
  const QColor shadow(128, 128, 128), light(255, 255, 255);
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
