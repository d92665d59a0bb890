#include "platform/vcl/gauge_geometry.h"

#include <algorithm>
#include <cstdint>

namespace {

// The filled part of total, computed in 64 bits so that wide ranges do not
// overflow.
int ShareOf(int total, int progress, int minValue, int maxValue) {
  if (maxValue <= minValue) return 0;
  const std::int64_t done = std::clamp(progress, minValue, maxValue) - std::int64_t{minValue};
  return static_cast<int>(done * total / (std::int64_t{maxValue} - minValue));
}

}  // namespace

int GaugePercentDone(int progress, int minValue, int maxValue) {
  return ShareOf(100, progress, minValue, maxValue);
}

int GaugeBarFillWidth(int progress, int minValue, int maxValue, int width) {
  return ShareOf(std::max(0, width), progress, minValue, maxValue);
}

int GaugePieSpan(int progress, int minValue, int maxValue) {
  return -ShareOf(kGaugeFullCircle, progress, minValue, maxValue);
}
