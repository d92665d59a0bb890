/*
 * Both directions make the same pass through QString and back, so converting a text again changes
 * nothing more.
 */
#include "platform/win/oem_ansi.h"

#include <QString>

namespace win {
namespace {

std::string ValidUtf8(std::string_view text) {
  // The result can be longer than the input, as U+FFFD takes three bytes.
  const QByteArray bytes =
      QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8();  // invalid -> U+FFFD
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace

std::string OemToAnsi(std::string_view oem) { return ValidUtf8(oem); }

std::string AnsiToOem(std::string_view ansi) { return ValidUtf8(ansi); }

}  // namespace win
