/*
 * Counts and cuts UTF-8 text at the bytes that start a character.
 */
#include "platform/rtl/short_string.h"

namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string CutText(std::string_view text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(static_cast<unsigned char>(text[i]))) continue;
    // i is at the start of a character here: "aéb" with maxChars 2 stops at i = 3 and keeps "aé".
    if (chars == maxChars) return std::string(text.substr(0, i));
    ++chars;
  }
  return std::string(text);
}

std::size_t CharCount(std::string_view text) {
  std::size_t chars = 0;
  for (char c : text)
    if (!IsContinuationByte(static_cast<unsigned char>(c))) ++chars;
  return chars;
}
