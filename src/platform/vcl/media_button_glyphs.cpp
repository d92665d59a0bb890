/*
 * Draws the transport pictures as vector shapes and packs them into icons. MediaButtonIcon calls
 * Draw, which takes the outline from ShapeOf and, for a coloured picture, the fill from ColorOf,
 * and paints both into a small transparent image. A coloured icon also gets a disabled image,
 * etched from the plain drawing. Nothing is kept between calls, so each call draws anew.
 */
#include "platform/vcl/media_button_glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/vcl/classic_drawing.h"

namespace {

QColor ColorOf(TMPBtnType button) {
  switch (button) {
    case TMPBtnType::btPlay:
      return QColor(0, 160, 0);
    case TMPBtnType::btPause:
      return QColor(255, 255, 0);
    case TMPBtnType::btStop:
    case TMPBtnType::btRecord:
      return QColor(255, 0, 0);
    case TMPBtnType::btNext:
    case TMPBtnType::btPrev:
      return QColor(0, 0, 255);
    case TMPBtnType::btStep:
    case TMPBtnType::btBack:
      return QColor(0, 160, 160);
    case TMPBtnType::btEject:
      return QColor(128, 0, 128);
  }
  return Qt::black;
}

QPainterPath Triangle(QPointF a, QPointF b, QPointF c) {
  QPainterPath path;
  path.addPolygon(QPolygonF({a, b, c}));
  path.closeSubpath();
  return path;
}

// Coordinates are in pixels of the 16 x 16 image. Straight edges lie on half pixels so that the
// 1-pixel pen fills whole ones: the stop square runs from 3.5 to 12.5, and its outline covers
// exactly pixel columns 3 and 12 without a blurred edge.
QPainterPath ShapeOf(TMPBtnType button) {
  QPainterPath path;
  switch (button) {
    case TMPBtnType::btPlay:
      return Triangle({4.5, 2.5}, {13.5, 8}, {4.5, 13.5});
    case TMPBtnType::btPause:
      path.addRect(3.5, 3.5, 3, 9);
      path.addRect(9.5, 3.5, 3, 9);
      return path;
    case TMPBtnType::btStop:
      path.addRect(3.5, 3.5, 9, 9);
      return path;
    case TMPBtnType::btNext:
      path = Triangle({2.5, 3.5}, {9.5, 8}, {2.5, 12.5});
      path.addRect(10.5, 3.5, 3, 9);
      return path;
    case TMPBtnType::btPrev:
      path = Triangle({13.5, 3.5}, {6.5, 8}, {13.5, 12.5});
      path.addRect(2.5, 3.5, 3, 9);
      return path;
    case TMPBtnType::btStep:
      path.addRect(2.5, 3.5, 2, 9);
      path.addPath(Triangle({6.5, 3.5}, {13.5, 8}, {6.5, 12.5}));
      return path;
    case TMPBtnType::btBack:
      path.addRect(11.5, 3.5, 2, 9);
      path.addPath(Triangle({9.5, 3.5}, {2.5, 8}, {9.5, 12.5}));
      return path;
    case TMPBtnType::btRecord:
      path.addEllipse(QPointF(8, 8), 5, 5);
      return path;
    case TMPBtnType::btEject:
      path = Triangle({2.5, 9.5}, {8, 3}, {13.5, 9.5});
      path.addRect(2.5, 11.5, 11, 2);
      return path;
  }
  return path;
}

QImage Draw(TMPBtnType button, bool colored) {
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before anything is painted over it.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor outline(0, 0, 0);
  // A plain picture is filled with the outline's own black, which makes it a solid silhouette.
  const QColor fill = colored ? ColorOf(button) : outline;
  p.setPen(QPen(outline, 1));
  p.setBrush(fill);
  p.drawPath(ShapeOf(button));
  return image;
}

}  // namespace

QIcon MediaButtonIcon(TMPBtnType button, bool colored) {
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(Draw(button, colored)), QIcon::Normal);
  // Disabled: the plain shape, etched. For a plain picture that is what the
  // style etches from it when a disabled button first shows it.
  if (colored)
    icon.addPixmap(QPixmap::fromImage(EtchedGlyph(Draw(button, false))), QIcon::Disabled);
  return icon;
}
