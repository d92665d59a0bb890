/*
 * Answers each selector from the host's current figures, with Percent shaping the result.
 */
#include "platform/win/resources.h"

#include <algorithm>
#include <optional>

#include "platform/linux/system_figures.h"

namespace win {
namespace {

// A missing figure becomes 0, and one out of range is held to the nearer end: 104 gives 100.
uint16_t Percent(std::optional<int> figure) {
  return static_cast<uint16_t>(std::clamp(figure.value_or(0), 0, 100));
}

}  // namespace

uint16_t GetFreeSystemResources(uint16_t selector) {
  host::SystemFigures& info = host::CurrentSystemFigures();
  switch (selector) {
    case GFSR_GDIRESOURCES:
      return Percent(info.FreeHandlePercent());
    case GFSR_USERRESOURCES:
      return Percent(info.FreeTaskPercent());
    case GFSR_SYSTEMRESOURCES: {
      const auto handles = info.FreeHandlePercent();
      const auto tasks = info.FreeTaskPercent();
      // With both figures the scarcer decides: 70 and 40 give 40. With neither, Percent receives
      // an empty optional.
      if (handles && tasks) return Percent(std::min(*handles, *tasks));
      return Percent(handles ? handles : tasks);
    }
    default:
      return 0;
  }
}

}  // namespace win
