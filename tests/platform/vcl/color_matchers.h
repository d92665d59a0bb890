#pragma once
// Colour checks for painted widgets: failure messages show #rrggbb, and
// LooksLike accepts the slight blend that antialiasing gives an edge pixel.
#include <gmock/gmock.h>

#include <QColor>
#include <cstdlib>
#include <ostream>

inline void PrintTo(const QColor& color, std::ostream* out) { *out << color.name().toStdString(); }

MATCHER_P(LooksLike, expected, "looks like " + QColor(expected).name().toStdString()) {
  const QColor want(expected);
  constexpr int kTolerance = 48;
  return std::abs(arg.red() - want.red()) <= kTolerance &&
         std::abs(arg.green() - want.green()) <= kTolerance &&
         std::abs(arg.blue() - want.blue()) <= kTolerance;
}
