#pragma once
// The classic scheme's drawings of buttons and marks, pixel by pixel and in
// the palette's colours only (no antialiasing): the style and the controls
// that paint themselves share them.
#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;
class QPalette;

// A push button over all of rect: a black outline with its corners left out,
// doubled for the default button; inside it a 2-pixel bevel, white at the top
// left and grey at the bottom right, or, pressed, a grey line at the top left;
// a flat face. Returns the face.
QRect DrawClassicPushButton(QPainter& painter, const QRect& rect, const QPalette& palette,
                            bool pressed, bool isDefault);

// A speed, spin or media player button: a black outline and a 1-pixel bevel,
// sunk (grey at the top left only) when pressed. Returns the face.
QRect DrawClassicToolButton(QPainter& painter, const QRect& rect, const QPalette& palette,
                            bool sunk);

// The 12 × 12 radio button circle and the 13 × 13 check box at rect's top left.
void DrawClassicRadioButton(QPainter& painter, const QRect& rect, const QPalette& palette,
                            bool checked, bool enabled);
void DrawClassicCheckBox(QPainter& painter, const QRect& rect, const QPalette& palette,
                         bool checked, bool enabled);

// A solid arrow head centred in rect, pointing `direction` (Qt::UpArrow, ...):
// black, or etched when disabled.
void DrawClassicArrow(QPainter& painter, const QRect& rect, const QPalette& palette, int direction,
                      bool enabled);

// A rectangle of dots, every other pixel, just inside rect.
void DrawDottedRect(QPainter& painter, const QRect& rect, const QColor& color);

// A disabled glyph: the picture's dark shape in grey over the same shape in
// white one pixel down and right; light and transparent pixels stay out.
QImage EtchedGlyph(const QImage& picture);
