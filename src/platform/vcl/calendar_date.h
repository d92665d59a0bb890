#pragma once
// The date a month calendar shows: one day of the years 1 to 9999 in the
// proleptic Gregorian calendar. Writing one element keeps the other two; a
// write of 0 or less, of the value already held, of a month above 12 or of a
// day beyond the length of the month shown is ignored. A write that would
// give a date that does not exist throws EConvertError and keeps the date.
#include <string_view>

inline constexpr std::string_view kDateEncodeError = "Invalid argument to date encode";

bool IsLeapYear(int year);

// 28 to 31 for month 1 to 12; 0 for any other month.
int DaysInMonth(int year, int month);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(int year, int month, int day);

// True for a date of the years 1 to 9999 that exists.
bool IsValidDate(int year, int month, int day);

class CalendarDate {
 public:
  // Throws EConvertError when the date does not exist.
  CalendarDate(int year, int month, int day);

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }

  void setYear(int year);
  void setMonth(int month);
  void setDay(int day);

  // All three elements at once; throws EConvertError when the date does not
  // exist, keeping the date.
  void setDate(int year, int month, int day);

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;

 private:
  int year_;
  int month_;
  int day_;
};
