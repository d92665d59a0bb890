#include "platform/vcl/readable_text_color.h"

#include <algorithm>
#include <cmath>

namespace {

// The relative luminance of a colour as the usual contrast formula defines it.
double Luminance(const QColor& color) {
  auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Enough for bold or large text, the kind a gauge shows.
constexpr double kMinimumContrast = 3.0;

}  // namespace

QColor ReadableTextColor(const QColor& preferred, const QColor& background) {
  if (Contrast(preferred, background) >= kMinimumContrast) return preferred;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return Contrast(black, background) >= Contrast(white, background) ? black : white;
}
