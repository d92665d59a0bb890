#include "platform/win/intl_locale.h"

#include <algorithm>
#include <vector>

#include "platform/linux/locale_formats.h"
#include "platform/rtl/ascii.h"
#include "platform/rtl/short_string.h"

namespace win {
namespace {

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    i += length;
  }
  return true;
}

// Replaces the composite conversions that stand for a whole time.
std::string ExpandTimeFormat(std::string_view format, std::string_view amPmFormat) {
  std::string expanded;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      expanded += format[i];
      continue;
    }
    const char conversion = format[++i];
    if (conversion == 'T')
      expanded += "%H:%M:%S";
    else if (conversion == 'R')
      expanded += "%H:%M";
    else if (conversion == 'r')
      expanded += amPmFormat.empty() || amPmFormat.find("%r") != std::string_view::npos
                      ? "%I:%M:%S %p"
                      : std::string(amPmFormat);
    else
      expanded += {'%', conversion};
  }
  return expanded;
}

// One piece of a strftime format: a conversion, or the text between two.
struct FormatPiece {
  char conversion = 0;  // the conversion's letter; 0 for text
  char flag = 0;        // glibc's padding flag of a conversion, if any
  std::string text;     // the text, for a piece of text
};

std::vector<FormatPiece> SplitFormat(std::string_view format) {
  std::vector<FormatPiece> pieces;
  auto addText = [&pieces](std::string_view text) {
    if (pieces.empty() || pieces.back().conversion != 0) pieces.emplace_back();
    pieces.back().text += text;
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      addText(format.substr(i, 1));
      continue;
    }
    // %, glibc's flags, a width, an E or O modifier, a letter.
    std::size_t j = i + 1;
    char flag = 0;
    while (j < format.size() && std::string_view("-_0^#").find(format[j]) != std::string_view::npos)
      flag = format[j++];
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
    if (j < format.size() && (format[j] == 'E' || format[j] == 'O')) ++j;
    if (j >= format.size()) {
      addText(format.substr(i));
      break;
    }
    const char conversion = format[j];
    if (conversion == '%')
      addText("%");
    else if (conversion == 'n' || conversion == 't')
      addText(" ");
    else
      pieces.push_back({conversion, flag, {}});
    i = j;
  }
  return pieces;
}

bool IsHour(const FormatPiece& piece) {
  return piece.conversion != 0 &&
         std::string_view("HkIl").find(piece.conversion) != std::string_view::npos;
}
bool IsMarker(const FormatPiece& piece) {
  return piece.conversion == 'p' || piece.conversion == 'P';
}
bool IsZone(const FormatPiece& piece) { return piece.conversion == 'Z' || piece.conversion == 'z'; }
bool IsBlank(const FormatPiece& piece) {
  return piece.conversion == 0 && piece.text.find_first_not_of(" \t") == std::string::npos;
}

// The clock writes the hour, a separator, the minutes, the same separator
// and the seconds, and on the 12-hour clock a blank and the AM/PM text. The
// separator when the format at `hour` is one the clock can write that way:
// the minutes follow the hour, and the seconds (if any) the minutes, each
// after the same one character; only blanks, the time zone and (after the
// last figure) the AM/PM text follow. Text before the hour is dropped, but
// not an AM/PM text there: the clock cannot put it in front.
std::optional<std::string> ClockSeparator(const std::vector<FormatPiece>& pieces,
                                          std::size_t hour) {
  for (std::size_t i = 0; i < hour; ++i)
    if (IsMarker(pieces[i])) return std::nullopt;
  auto separatorAt = [&](std::size_t at) -> const std::string* {
    return at < pieces.size() && pieces[at].conversion == 0 ? &pieces[at].text : nullptr;
  };
  auto conversionAt = [&](std::size_t at, char conversion) {
    return at < pieces.size() && pieces[at].conversion == conversion;
  };
  const std::string* separator = separatorAt(hour + 1);
  if (!separator || CharCount(*separator) != 1 || !conversionAt(hour + 2, 'M')) return std::nullopt;
  std::size_t last = hour + 2;
  const std::string* second = separatorAt(hour + 3);
  if (second && *second == *separator && conversionAt(hour + 4, 'S')) last = hour + 4;
  for (std::size_t i = last + 1; i < pieces.size(); ++i)
    if (!IsBlank(pieces[i]) && !IsZone(pieces[i]) && !IsMarker(pieces[i])) return std::nullopt;
  return *separator;
}

}  // namespace

LocaleTimeKeys DeriveTimeKeys(std::string_view timeFormat, std::string_view amPmFormat,
                              std::string_view am, std::string_view pm) {
  LocaleTimeKeys keys;
  keys.s1159 = std::string(am);
  keys.s2359 = std::string(pm);

  const std::vector<FormatPiece> pieces = SplitFormat(ExpandTimeFormat(timeFormat, amPmFormat));
  const auto hour = std::find_if(pieces.begin(), pieces.end(), IsHour);
  if (hour == pieces.end()) return keys;
  const char conversion = hour->conversion;
  const bool twelveHour = conversion == 'I' || conversion == 'l';
  const bool padsWithZero =
      hour->flag == '0' || (hour->flag == 0 && (conversion == 'H' || conversion == 'I'));
  keys.iTime = twelveHour ? "0" : "1";
  keys.iTLZero = padsWithZero ? "1" : "0";
  if (const std::optional<std::string> separator =
          ClockSeparator(pieces, static_cast<std::size_t>(hour - pieces.begin()))) {
    keys.sTime = *separator;
    return keys;
  }
  // The clock cannot write this format: the gaps differ ("%H時%M分%S秒"
  // would read 05時18時51) or are more than one character, words follow
  // the figures, or the AM/PM text goes before the hour. Such a locale gets
  // the 24-hour clock with ":" instead: its figures read right without any
  // text around them, it needs no AM/PM text whose place could not be kept,
  // and it is the form these locales write times in where there is no room
  // for words. The hour keeps the locale's leading zero.
  keys.iTime = "1";
  keys.sTime = ":";
  return keys;
}

std::optional<std::string> LocaleIntlValue(std::string_view key) {
  const std::string name = ascii::ToLower(key);
  std::optional<std::string> value;
  if (name == "sdecimal") {
    value = host::DecimalPoint();
  } else {
    const std::optional<host::LocaleTimeFormats> time = host::TimeFormats();
    if (!time) return std::nullopt;
    const LocaleTimeKeys keys =
        DeriveTimeKeys(time->timeFormat, time->amPmFormat, time->am, time->pm);
    if (name == "itime") value = keys.iTime;
    if (name == "itlzero") value = keys.iTLZero;
    if (name == "stime") value = keys.sTime;
    if (name == "s1159") value = keys.s1159;
    if (name == "s2359") value = keys.s2359;
  }
  // A locale in another character set would hand us bytes that are no text
  // of ours.
  if (value && !IsValidUtf8(*value)) return std::nullopt;
  return value;
}

}  // namespace win
