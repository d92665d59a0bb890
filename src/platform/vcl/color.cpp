/*
 * Converts between TColor and QColor; a system colour comes back as plain RGB, its index lost.
 */
#include "platform/vcl/color.h"

#include <QColor>

#include "platform/vcl/classic_scheme.h"

QColor ColorToQColor(TColor color) {
  if (color < 0) return ClassicSystemColor(-(color + 1));
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor QColorToColor(const QColor& color) {
  return RgbColor(color.red(), color.green(), color.blue());
}
