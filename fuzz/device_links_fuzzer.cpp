// The names of /dev/disk/by-* links and the serials DOS shows for the ids
// they name: any name escaped the way udev escapes reads back as itself, and
// a serial is the first 32 bits of the id's hex digits (the low 32 of a
// 64-bit id).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos/media_id_fields.h"
#include "platform/linux/volume_id.h"

namespace {

// Every byte outside the plain ASCII letters, digits and "#+-.:=@_" as \xHH,
// which covers the backslash of a literal "\x41" too.
std::string Escape(std::string_view name) {
  std::string out;
  for (unsigned char c : name) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       std::string_view("#+-.:=@_").find(char(c)) != std::string_view::npos;
    if (plain) {
      out += char(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

uint32_t ReferenceSerial(std::string_view uuid) {
  std::string hex;
  for (char c : uuid)
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) hex += c;
  if (hex.size() == 16) hex.erase(0, 8);
  hex.resize(std::min<std::size_t>(hex.size(), 8));
  uint32_t value = 0;
  for (char c : hex) value = value << 4 | uint32_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string unescaped = host::UnescapeLinkName(text);
  if (unescaped.size() > text.size()) std::abort();
  if (host::UnescapeLinkName(Escape(text)) != text) std::abort();
  if (dos::SerialFromUuid(text) != ReferenceSerial(text)) std::abort();
  if (dos::SerialFromUuid(unescaped) != ReferenceSerial(unescaped)) std::abort();
  return 0;
}
