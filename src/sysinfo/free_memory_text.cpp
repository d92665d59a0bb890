/*
 * Turns a byte count into megabytes text and cuts it by characters, without rounding the last
 * digit shown.
 */
#include "sysinfo/free_memory_text.h"

#include <algorithm>

#include "platform/rtl/short_string.h"
#include "platform/win/memory.h"
#include "sysinfo/general_float_text.h"

namespace {

constexpr std::size_t kShownChars = 4;

// The characters before the decimal separator or the exponent.
std::size_t WholePartChars(const std::string& text) {
  // find gives npos when a mark is absent, so min picks whichever comes first, or the whole
  // length.
  std::size_t end = text.find(DecimalSeparator());
  end = std::min(end, text.find('E'));
  return CharCount(std::string_view(text).substr(0, std::min(end, text.size())));
}

}  // namespace

std::string FreeMemoryTextOf(uint64_t freeBytes) {
  const std::string megabytes = GeneralFloatText(freeBytes / 1048576.0L);
  // 15.7421 keeps 4 characters, 15.7; 32768.5 keeps its 5 whole digits.
  const std::size_t shown = std::max(kShownChars, WholePartChars(megabytes));
  return CutText(megabytes, shown) + "Mb Free Memory";
}

std::string FreeMemoryText() { return FreeMemoryTextOf(win::GetFreeSpace(0)); }
