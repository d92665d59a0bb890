// The text cuts: the cut of a text to N characters is its longest prefix
// of at most N characters, and never ends inside a character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/rtl/short_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t limit = data[0] == 0xFF ? kShortStringMax : data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string cut = CutText(text, limit);
  if (!text.starts_with(cut)) std::abort();
  const std::size_t chars = CharCount(text);
  if (CharCount(cut) != std::min(chars, limit)) std::abort();
  // The next byte, if any, starts a character: nothing was split.
  if (cut.size() < text.size() && (static_cast<unsigned char>(text[cut.size()]) & 0xC0) == 0x80)
    std::abort();
  if (CutText(cut, limit) != cut) std::abort();
  if (chars <= limit && cut != text) std::abort();
  return 0;
}
