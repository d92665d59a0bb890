/*
 * Draws classic buttons, marks and arrows as filled rectangles of whole pixels, and derives a
 * disabled glyph from a picture. HLine and VLine are the base for Frame, Bevel and SunkEdge, from
 * which the two button functions are put together; radio buttons and check boxes come from
 * character pictures through DrawPicture. The button functions work from the outside in, shrinking
 * the rectangle after each layer, and return what is left for the content. Colours are looked up
 * through Role, and callers show a disabled state by choosing other roles.
 */
#include "platform/vcl/classic_drawing.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <array>

namespace {

// Both ends are included, so x1 equal to x2 paints one pixel. A line whose end lies before its
// start paints nothing, which lets the callers shrink small rectangles without checks of their
// own.
void HLine(QPainter& painter, int x1, int x2, int y, const QColor& color) {
  if (x2 >= x1) painter.fillRect(x1, y, x2 - x1 + 1, 1, color);
}

void VLine(QPainter& painter, int x, int y1, int y2, const QColor& color) {
  if (y2 >= y1) painter.fillRect(x, y1, 1, y2 - y1 + 1, color);
}

void Frame(QPainter& painter, const QRect& r, const QColor& color) {
  HLine(painter, r.left(), r.right(), r.top(), color);
  HLine(painter, r.left(), r.right(), r.bottom(), color);
  VLine(painter, r.left(), r.top(), r.bottom(), color);
  VLine(painter, r.right(), r.top(), r.bottom(), color);
}

// Raised: `light` along the top and left edges and `dark` along the bottom
// and right ones, `width` pixels deep, meeting on the diagonals.
void Bevel(QPainter& painter, QRect r, int width, const QColor& light, const QColor& dark) {
  for (int i = 0; i < width; ++i) {
    // Light lines stop one pixel short and dark lines start one pixel late. In a ring from 0 to 9
    // the light top covers 0 to 8 and the dark right side 1 to 9, so the top right pixel, like the
    // bottom left one, keeps the colour already there.
    HLine(painter, r.left(), r.right() - 1, r.top(), light);
    VLine(painter, r.left(), r.top(), r.bottom() - 1, light);
    HLine(painter, r.left() + 1, r.right(), r.bottom(), dark);
    VLine(painter, r.right(), r.top() + 1, r.bottom(), dark);
    // r is a copy, so stepping inwards to the next ring leaves the caller's rectangle as it was.
    r.adjust(1, 1, -1, -1);
  }
}

QColor Role(const QPalette& palette, QPalette::ColorRole role) {
  // The Active group is read whatever the window's state, so these drawings look the same in an
  // inactive window.
  return palette.color(QPalette::Active, role);
}

// A pressed face: one dark line at its top and left; the content moves one
// pixel right and down.
QRect SunkEdge(QPainter& painter, const QRect& inner, const QPalette& palette) {
  HLine(painter, inner.left(), inner.right(), inner.top(), Role(palette, QPalette::Dark));
  VLine(painter, inner.left(), inner.top(), inner.bottom(), Role(palette, QPalette::Dark));
  return inner.adjusted(1, 1, 0, 0);
}

// A small picture: ' ' stays as it is, 'X' is the outline, '.' the inside,
// 'o' the mark.
template <std::size_t N>
void DrawPicture(QPainter& painter, QPoint at, const std::array<const char*, N>& rows,
                 const QColor& outline, const QColor& inside, const QColor& mark, bool marked) {
  // Each row ends at its string's terminating zero, so the strings themselves set the picture's
  // width.
  for (std::size_t y = 0; y < N; ++y)
    for (int x = 0; rows[y][x]; ++x) {
      const char c = rows[y][x];
      if (c == ' ') continue;
      // An unmarked 'o' takes the inside colour, which lets one picture serve both the checked and
      // the unchecked state.
      const QColor& color = c == 'X' ? outline : c == 'o' && marked ? mark : inside;
      painter.fillRect(at.x() + x, at.y() + int(y), 1, 1, color);
    }
}

constexpr std::array<const char*, 12> kRadio = {
    "    XXXX    ", "  XX....XX  ", " X........X ", " X...oo...X ", "X...oooo...X", "X..oooooo..X",
    "X..oooooo..X", "X...oooo...X", " X...oo...X ", " X........X ", "  XX....XX  ", "    XXXX    ",
};

constexpr std::array<const char*, 13> kCheck = {
    "XXXXXXXXXXXXX", "X...........X", "X.o.......o.X", "X..o.....o..X", "X...o...o...X",
    "X....o.o....X", "X.....o.....X", "X....o.o....X", "X...o...o...X", "X..o.....o..X",
    "X.o.......o.X", "X...........X", "XXXXXXXXXXXXX",
};

}  // namespace

QRect DrawClassicPushButton(QPainter& painter, const QRect& rect, const QPalette& palette,
                            bool pressed, bool isDefault) {
  const QColor outline = Role(palette, QPalette::Shadow), face = Role(palette, QPalette::Button);
  const QRect& r = rect;
  HLine(painter, r.left() + 1, r.right() - 1, r.top(), outline);
  HLine(painter, r.left() + 1, r.right() - 1, r.bottom(), outline);
  VLine(painter, r.left(), r.top() + 1, r.bottom() - 1, outline);
  VLine(painter, r.right(), r.top() + 1, r.bottom() - 1, outline);
  QRect inner = r.adjusted(1, 1, -1, -1);
  // The second outline makes the face smaller, not the button larger. For a raised 75 x 25 button
  // the outline leaves 73 x 23, the default frame 71 x 21 and the bevel a face of 67 x 17.
  if (isDefault) {
    Frame(painter, inner, outline);
    inner.adjust(1, 1, -1, -1);
  }
  // The face is filled before the edges, because both the bevel and the pressed edge are painted
  // on top of it.
  painter.fillRect(inner, face);
  if (pressed) return SunkEdge(painter, inner, palette);
  Bevel(painter, inner, 2, Role(palette, QPalette::Light), Role(palette, QPalette::Dark));
  return inner.adjusted(2, 2, -2, -2);
}

QRect DrawClassicToolButton(QPainter& painter, const QRect& rect, const QPalette& palette,
                            bool sunk) {
  // Unlike the push button's outline, this frame includes its four corner pixels.
  Frame(painter, rect, Role(palette, QPalette::Shadow));
  const QRect inner = rect.adjusted(1, 1, -1, -1);
  painter.fillRect(inner, Role(palette, QPalette::Button));
  if (sunk) return SunkEdge(painter, inner, palette);
  Bevel(painter, inner, 1, Role(palette, QPalette::Light), Role(palette, QPalette::Dark));
  return inner.adjusted(1, 1, -1, -1);
}

void DrawClassicRadioButton(QPainter& painter, const QRect& rect, const QPalette& palette,
                            bool checked, bool enabled) {
  // A disabled button turns its outline and mark to the dark role and its inside to the button
  // face; the mark stays visible when checked.
  const QColor ink = enabled ? Role(palette, QPalette::Shadow) : Role(palette, QPalette::Dark);
  DrawPicture(painter, rect.topLeft(), kRadio, ink,
              enabled ? Role(palette, QPalette::Base) : Role(palette, QPalette::Button), ink,
              checked);
}

void DrawClassicCheckBox(QPainter& painter, const QRect& rect, const QPalette& palette,
                         bool checked, bool enabled) {
  const QColor ink = enabled ? Role(palette, QPalette::Shadow) : Role(palette, QPalette::Dark);
  DrawPicture(painter, rect.topLeft(), kCheck, ink,
              enabled ? Role(palette, QPalette::Base) : Role(palette, QPalette::Button), ink,
              checked);
}

void DrawClassicArrow(QPainter& painter, const QRect& rect, const QPalette& palette, int direction,
                      bool enabled) {
  // Rows of 1, 3, 5 ... pixels from the tip, as many as half the shorter
  // side allows.
  const int rows = std::max(2, (std::min(rect.width(), rect.height()) - 2) / 2);
  // Directions other than up and down are drawn sideways, and of those only left has its tip
  // first.
  const bool vertical = direction == Qt::UpArrow || direction == Qt::DownArrow;
  const int across = vertical ? rect.width() : rect.height();
  const int along = vertical ? rect.height() : rect.width();
  // In a 16 x 16 rectangle there are 7 rows, first is 4 and middle is 7. An up arrow then starts
  // with one pixel at (7, 4) and ends in row 10 with 13 pixels, from 1 to 13.
  const int first = (along - rows) / 2, middle = (across - 1) / 2;
  const auto draw = [&](QPoint offset, const QColor& color) {
    for (int i = 0; i < rows; ++i) {
      const bool fromTip = direction == Qt::UpArrow || direction == Qt::LeftArrow;
      // i counts from the tip and sets the row's length; for down and right arrows the position
      // runs backwards, which puts the tip at the far end.
      const int at = first + (fromTip ? i : rows - 1 - i);
      const QRect row = vertical ? QRect(rect.left() + middle - i, rect.top() + at, 2 * i + 1, 1)
                                 : QRect(rect.left() + at, rect.top() + middle - i, 1, 2 * i + 1);
      painter.fillRect(row.translated(offset), color);
    }
  };
  if (enabled) {
    draw({0, 0}, Role(palette, QPalette::Shadow));
  } else {
    // The light copy lies one pixel down and right and has to come first, so that the dark arrow
    // covers it where they overlap.
    draw({1, 1}, Role(palette, QPalette::Light));
    draw({0, 0}, Role(palette, QPalette::Dark));
  }
}

void DrawDottedRect(QPainter& painter, const QRect& rect, const QColor& color) {
  if (rect.width() < 1 || rect.height() < 1) return;
  // Every other pixel, counted round the rectangle from its top left.
  const auto dot = [&](int x, int y) {
    // The parity of the summed offsets decides, so the pattern runs on round the corners whichever
    // side is being drawn.
    if (((x - rect.left()) + (y - rect.top())) % 2 == 0) painter.fillRect(x, y, 1, 1, color);
  };
  for (int x = rect.left(); x <= rect.right(); ++x) {
    dot(x, rect.top());
    dot(x, rect.bottom());
  }
  // The corners were handled with the top and bottom rows, so the sides leave those rows out.
  for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
    dot(rect.left(), y);
    dot(rect.right(), y);
  }
}

QImage EtchedGlyph(const QImage& picture) {
  // ARGB32 stores colours not multiplied by alpha, so the tests below see a translucent pixel's
  // real colour.
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  QImage etched(source.size(), QImage::Format_ARGB32);
  // The copied ratio keeps the glyph's logical size; the shift below still counts image pixels,
  // half a logical pixel at ratio 2.
  etched.setDevicePixelRatio(picture.devicePixelRatio());
  etched.fill(Qt::transparent);
  const auto inShape = [&](int x, int y) {
    const QRgb p = source.pixel(x, y);
    // All three channels must reach 0xC0 for a pixel to count as light: silver 0xC0C0C0 is left
    // out, while pure yellow, with a blue of 0, belongs to the shape.
    const bool light = qRed(p) >= 0xC0 && qGreen(p) >= 0xC0 && qBlue(p) >= 0xC0;
    return qAlpha(p) >= 0x80 && !light;
  };
  // The image does not grow for the white copy, so shape pixels in the last column or row get
  // none.
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      if (inShape(x, y) && x + 1 < etched.width() && y + 1 < etched.height())
        etched.setPixel(x + 1, y + 1, 0xFFFFFFFF);
  // The grey shape is written second and replaces the white wherever the two overlap.
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      if (inShape(x, y)) etched.setPixel(x, y, 0xFF808080);
  return etched;
}
