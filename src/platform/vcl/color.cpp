#include "platform/vcl/color.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

QColor SystemColorToQColor(int index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case 0:
      return palette.color(QPalette::Mid);  // scroll bar
    case 1:
      return palette.color(QPalette::Dark);  // desktop
    case 2:
      return palette.color(QPalette::Highlight);  // active caption
    case 3:
      return palette.color(QPalette::Mid);  // inactive caption
    case 4:
      return palette.color(QPalette::Window);  // menu
    case 5:
      return palette.color(QPalette::Base);  // window
    case 6:
      return palette.color(QPalette::Shadow);  // window frame
    case 7:
      return palette.color(QPalette::WindowText);  // menu text
    case 8:
      return palette.color(QPalette::Text);  // window text
    case 9:
      return palette.color(QPalette::HighlightedText);  // caption text
    case 12:
      return palette.color(QPalette::Dark);  // application workspace
    case 13:
      return palette.color(QPalette::Highlight);
    case 14:
      return palette.color(QPalette::HighlightedText);
    case 15:
      return palette.color(QPalette::Button);  // button face
    case 16:
      return palette.color(QPalette::Dark);  // button shadow
    case 17:
      return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
      return palette.color(QPalette::ButtonText);
    case 20:
      return palette.color(QPalette::Light);  // button highlight
    default:
      return palette.color(QPalette::Window);
  }
}

}  // namespace

QColor ColorToQColor(TColor color) {
  if (color < 0) return SystemColorToQColor(-(color + 1));
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor QColorToColor(const QColor& color) {
  return RgbColor(color.red(), color.green(), color.blue());
}
