#pragma once
// The clock's time-of-day format. LoadClockFormat reads it once at start-up
// from the "intl" section of WIN.INI (falling back to the user's locale, then
// to a 12-hour clock with "am"/"pm"); ClockText formats the DOS time of day
// with it whenever a caption needs the time.
#include <string>

struct TClockFormat {
  // "h" or "hh", then ":mm:ss", then " AMPM" for a 12-hour clock or nothing.
  std::string Pattern = "h:mm:ss AMPM";  // at most 31 characters
  std::string Separator = ":";           // one character, written for each ':'
  std::string AmText = "am";             // at most 7 characters
  std::string PmText = "pm";             // at most 7 characters
};

// The format in use for the run.
extern TClockFormat ClockFormat;

// The format the Windows profile describes.
TClockFormat ReadClockFormat();

// ClockFormat := ReadClockFormat(); called once, before the first window.
void LoadClockFormat();

// hour 0-23, minute and second 0-59 written in format.
std::string FormatClockText(const TClockFormat& format, int hour, int minute, int second);

// The current time of day (DOS function 2Ch) in ClockFormat.
std::string ClockText();
