/*
 * Reads the profile's time settings into a TClockFormat and writes times from it. The pattern is
 * not interpreted field by field: FormatClockText looks only at its start for the leading zero and
 * at its end for the 12-hour marker. ClockText uses the shared ClockFormat, which holds the
 * struct's defaults until LoadClockFormat replaces it.
 */
#include "timeset/clock_format.h"

#include "platform/dos/dos_machine.h"
#include "platform/rtl/short_string.h"
#include "platform/win/profile.h"

namespace {

constexpr const char* kIntl = "intl";
// ReadClockFormat appends this and FormatClockText tests for it, so both must keep using the same
// text.
constexpr const char* kTwelveHourMarker = " AMPM";

std::string TwoDigits(int value) {
  const std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

TClockFormat ClockFormat;

TClockFormat ReadClockFormat() {
  TClockFormat format;
  const std::string separator = win::GetProfileString(kIntl, "sTime", "");
  format.Separator = separator.empty() ? ":" : CutText(separator, 1);
  format.AmText = CutText(win::GetProfileString(kIntl, "s1159", "am"), 7);
  format.PmText = CutText(win::GetProfileString(kIntl, "s2359", "pm"), 7);
  const std::string hourPart = win::GetProfileInt(kIntl, "iTLZero", 0) == 0 ? "h" : "hh";
  const std::string markerPart =
      win::GetProfileInt(kIntl, "iTime", 0) == 0 ? kTwelveHourMarker : "";
  format.Pattern = CutText(hourPart + ":mm:ss" + markerPart, 31);
  return format;
}

void LoadClockFormat() { ClockFormat = ReadClockFormat(); }

std::string FormatClockText(const TClockFormat& format, int hour, int minute, int second) {
  const bool twelveHour = format.Pattern.ends_with(kTwelveHourMarker);
  const bool leadingZero = format.Pattern.starts_with("hh");
  int shownHour = hour;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  if (twelveHour) shownHour = hour % 12 == 0 ? 12 : hour % 12;
  std::string text = leadingZero ? TwoDigits(shownHour) : std::to_string(shownHour);
  text += format.Separator + TwoDigits(minute) + format.Separator + TwoDigits(second);
  if (twelveHour) text += " " + (hour <= 11 ? format.AmText : format.PmText);
  return CutText(text);
}

std::string ClockText() {
  dos::Registers regs;
  regs.setAh(0x2C);
  dos::Machine().Int21(regs);
  return FormatClockText(ClockFormat, regs.ch(), regs.cl(), regs.dh());
}
