#include "platform/dos/media_id_fields.h"

#include <charconv>

#include "platform/rtl/ascii.h"

namespace dos {

uint32_t SerialFromUuid(std::string_view uuid) {
  std::string hex;
  for (char c : uuid)
    if (ascii::IsHexDigit(c)) hex += c;
  if (hex.empty()) return 0;
  if (hex.size() == 16) hex = hex.substr(8);
  hex = hex.substr(0, 8);
  uint32_t serial = 0;
  std::from_chars(hex.data(), hex.data() + hex.size(), serial, 16);
  return serial;
}

std::string DosFileSystemType(std::string_view type, std::string_view version) {
  // FAT says which FAT it is in its version ("FAT32"), as DOS names it.
  return type == "vfat" && !version.empty() ? ascii::ToUpper(version) : ascii::ToUpper(type);
}

}  // namespace dos
