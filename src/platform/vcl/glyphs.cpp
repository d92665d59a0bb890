/*
 * Draws the button pictures with QPainter on transparent 16 x 16 images and hands them out as
 * cached icons. GlyphIcon looks the glyph up and, at its first request, has Draw choose the
 * drawing function. Each picture gets a fresh painter, so a drawing function may leave pen, brush
 * and transform changed. The icons hold QPixmaps, so the first request must wait until the
 * QGuiApplication exists.
 */
#include "platform/vcl/glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

namespace {

const QColor kRed(255, 0, 0), kYellow(255, 255, 0), kBlue(0, 0, 255), kGreen(0, 128, 0),
    kNavy(0, 0, 128), kBlack(0, 0, 0), kWhite(255, 255, 255), kGray(128, 128, 128),
    kMaroon(128, 0, 0), kAqua(0, 255, 255), kLime(0, 255, 0);

void Arrow(QPainter& p, int rotationDegrees) {
  // With the origin at the image's centre the arrow turns in place. Positive angles turn clockwise
  // on screen, so 90 points it down.
  p.translate(8, 8);
  p.rotate(rotationDegrees);
  // Points right: a shaft and a head.
  QPolygon head({QPoint(1, -6), QPoint(7, 0), QPoint(1, 6)});
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  // Without a pen the shaft spans x from -7 to 2 and overlaps the head, which starts at 1, so no
  // gap shows between them.
  p.drawRect(-7, -2, 9, 5);
  p.drawPolygon(head);
}

void CalendarPage(QPainter& p) {
  p.setPen(kBlack);
  p.setBrush(kWhite);
  p.drawRect(1, 2, 13, 12);
  p.setBrush(kRed);
  // The red heading repeats the page's outline, which also gives it a black line underneath.
  p.drawRect(1, 2, 13, 3);
  p.setPen(kGray);
  // Three rows of four dots, at y 7, 9 and 11 and x 3, 6, 9 and 12.
  for (int y = 7; y <= 12; y += 2)
    for (int x = 3; x <= 12; x += 3) p.drawPoint(x, y);
  // The two binding rings come last because they cross the page's top edge.
  p.setPen(kNavy);
  p.drawLine(4, 0, 4, 3);
  p.drawLine(11, 0, 11, 3);
}

void PieChart(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(kBlack);
  p.setBrush(kYellow);
  p.drawEllipse(1, 1, 14, 14);
  p.setBrush(kRed);
  // Angles are in sixteenths of a degree and a negative span runs clockwise: the red slice is a
  // third of the pie, from 12 to 4 o'clock.
  p.drawPie(QRectF(1, 1, 14, 14), 90 * 16, -120 * 16);
}

void HelpQuestion(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(kMaroon);
  p.setBrush(kYellow);
  p.drawEllipse(0, 0, 15, 15);
  // A question mark drawn as strokes, so no font needs loading for it.
  QPainterPath hook;
  hook.moveTo(5, 5.5);
  // The first curve arches over from left to right, the second bends back to the middle and down
  // to the stem's end.
  hook.cubicTo(5, 2.5, 11, 2.5, 11, 5.5);
  hook.cubicTo(11, 7.5, 8, 7.5, 8, 10);
  p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
  // drawPath would otherwise fill the open curve with the brush still set.
  p.setBrush(Qt::NoBrush);
  p.drawPath(hook);
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawEllipse(QPointF(8, 12.5), 1.2, 1.2);
}

void ColorSquares(QPainter& p) {
  p.setPen(kBlack);
  p.setBrush(kRed);
  // The outline adds a pixel, so each square covers seven: columns 1 to 7 and 8 to 14, side by
  // side without a gap.
  p.drawRect(1, 1, 6, 6);
  p.setBrush(kLime);
  p.drawRect(8, 1, 6, 6);
  p.setBrush(kBlue);
  p.drawRect(1, 8, 6, 6);
  p.setBrush(kYellow);
  p.drawRect(8, 8, 6, 6);
}

void LetterA(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  // A bold serif capital A as one outline.
  p.drawPolygon(QPolygonF({QPointF(6.5, 1), QPointF(9.5, 1), QPointF(13.5, 13), QPointF(15, 13),
                           QPointF(15, 15), QPointF(10, 15), QPointF(10, 13), QPointF(11, 13),
                           QPointF(10.3, 10.5), QPointF(5.7, 10.5), QPointF(5, 13), QPointF(6, 13),
                           QPointF(6, 15), QPointF(1, 15), QPointF(1, 13), QPointF(2.5, 13)}));
  // The hole in the letter is painted white, not left transparent, so it stays white on any button
  // colour.
  p.setBrush(kWhite);
  p.drawPolygon(QPolygonF({QPointF(8, 4.5), QPointF(9.6, 8.8), QPointF(6.4, 8.8)}));
}

void Magnifier(QPainter& p, bool plus) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kMaroon, 2));
  // The handle goes first so that the lens covers its inner end.
  p.drawLine(QPointF(10, 10), QPointF(15, 15));
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kAqua);
  p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
  p.setPen(QPen(kBlack, 1.5));
  // Both strokes cross at (6, 6), the centre of the lens.
  p.drawLine(QPointF(3, 6), QPointF(9, 6));
  if (plus) p.drawLine(QPointF(6, 3), QPointF(6, 9));
}

void OkCheck(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kGreen, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 13), QPointF(14, 3)}));
}

void CancelCross(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3, 3), QPointF(13, 13));
  p.drawLine(QPointF(13, 3), QPointF(3, 13));
}

QImage Draw(TGlyph glyph) {
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it must be cleared before anything is drawn on it.
  image.fill(Qt::transparent);
  QPainter p(&image);
  // A glyph without a case here comes out as a blank picture.
  switch (glyph) {
    case TGlyph::None:
      break;
    case TGlyph::ArrowRight:
      Arrow(p, 0);
      break;
    case TGlyph::ArrowDown:
      Arrow(p, 90);
      break;
    case TGlyph::ArrowLeft:
      Arrow(p, 180);
      break;
    case TGlyph::ArrowUp:
      Arrow(p, 270);
      break;
    case TGlyph::CalendarPage:
      CalendarPage(p);
      break;
    case TGlyph::PieChart:
      PieChart(p);
      break;
    case TGlyph::HelpQuestion:
      HelpQuestion(p);
      break;
    case TGlyph::ColorSquares:
      ColorSquares(p);
      break;
    case TGlyph::LetterA:
      LetterA(p);
      break;
    case TGlyph::MagnifierPlus:
      Magnifier(p, true);
      break;
    case TGlyph::MagnifierMinus:
      Magnifier(p, false);
      break;
    case TGlyph::OkCheck:
      OkCheck(p);
      break;
    case TGlyph::CancelCross:
      CancelCross(p);
      break;
  }
  return image;
}

}  // namespace

QIcon GlyphIcon(TGlyph glyph) {
  if (glyph == TGlyph::None) return {};
  // Drawn once; every button showing the same picture shares its pixmaps.
  // The disabled picture is the style's, etched from this one when a
  // disabled button first shows it.
  static std::map<TGlyph, QIcon> drawn;
  // try_emplace adds an empty icon only when the glyph is absent, so one lookup both finds the
  // entry and tells whether it still has to be drawn.
  auto [it, isNew] = drawn.try_emplace(glyph);
  if (isNew) it->second.addPixmap(QPixmap::fromImage(Draw(glyph)), QIcon::Normal);
  return it->second;
}

QIcon ApplicationIcon() { return GlyphIcon(TGlyph::CalendarPage); }
