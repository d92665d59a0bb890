#pragma once
// Our own 16 x 16 button pictures, drawn in the 16-colour palette. Each comes
// as an icon with a normal and a disabled image.
#include <QIcon>

enum class TGlyph {
  None,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowDown,
  CalendarPage,
  PieChart,
  HelpQuestion,
  ColorSquares,
  LetterA,
  MagnifierPlus,
  MagnifierMinus,
  OkCheck,
  CancelCross,
};

QIcon GlyphIcon(TGlyph glyph);
QIcon ApplicationIcon();
