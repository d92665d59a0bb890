/*
 * Draws the message box pictures with QPainter on a 32 x 32 logical grid. ClassicMessageIcon maps
 * the requested picture to a drawing function and runs that function once for each scale,
 * collecting the pixmaps in one icon. The drawing functions set their own pens and brushes, and
 * Disc serves as the background of three of them.
 */
#include "platform/vcl/classic_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

constexpr int kSize = 32;
const QColor kBlack(0, 0, 0), kWhite(255, 255, 255), kRed(255, 0, 0), kYellow(255, 255, 0),
    kBlue(0, 0, 255);

void Disc(QPainter& p, const QColor& fill) {
  p.setPen(kBlack);
  p.setBrush(fill);
  // The one-pixel outline reaches one pixel past the given size, so the disc covers 1 to 30 and
  // keeps a one-pixel margin on each side.
  p.drawEllipse(1, 1, kSize - 3, kSize - 3);
}

void StopSign(QPainter& p) {
  Disc(p, kRed);
  // Square caps lengthen each stroke by half the pen's width, 2 units, beyond both end points.
  p.setPen(QPen(kWhite, 4, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(11, 11, 20, 20);
  p.drawLine(20, 11, 11, 20);
}

void Exclamation(QPainter& p) {
  p.setPen(kBlack);
  p.setBrush(kYellow);
  p.drawPolygon(QPolygon({QPoint(15, 1), QPoint(16, 1), QPoint(30, 29), QPoint(1, 29)}));
  p.fillRect(14, 9, 4, 12, kBlack);
  p.fillRect(14, 23, 4, 3, kBlack);
}

void Information(QPainter& p) {
  Disc(p, kWhite);
  p.fillRect(14, 7, 4, 4, kBlue);
  p.fillRect(14, 13, 4, 11, kBlue);
  p.fillRect(12, 13, 2, 2, kBlue);
  p.fillRect(12, 23, 8, 2, kBlue);
}

void Question(QPainter& p) {
  Disc(p, kWhite);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(22);
  font.setBold(true);
  // The painter's antialiasing hint does not govern text, so the font has to switch off smoothing
  // itself.
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  p.setPen(kBlue);
  p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace

QIcon ClassicMessageIcon(QStyle::StandardPixmap which) {
  void (*draw)(QPainter&) = nullptr;
  switch (which) {
    case QStyle::SP_MessageBoxCritical:
      draw = StopSign;
      break;
    case QStyle::SP_MessageBoxWarning:
      draw = Exclamation;
      break;
    case QStyle::SP_MessageBoxInformation:
      draw = Information;
      break;
    case QStyle::SP_MessageBoxQuestion:
      draw = Question;
      break;
    default:
      return {};
  }
  // Drawn at the screen's scale too, so a scaled screen shows sharp edges
  // in the same colours rather than a blurred enlargement.
  QIcon icon;
  for (const int scale : {1, 2}) {
    QPixmap picture(kSize * scale, kSize * scale);
    // With the ratio set, the painter keeps working in coordinates 0 to 31 while the second pixmap
    // holds 64 x 64 pixels, so the drawing functions need no scale.
    picture.setDevicePixelRatio(scale);
    // A new pixmap's content is undefined, and the drawings leave the corners untouched.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}
