/*
 * Checks and computes Gregorian dates with the chrono calendar and keeps a CalendarDate on a day
 * that exists. The constructor and setDate go through RequireValid; setYear and setMonth first
 * drop the writes to be ignored and then hand over to setDate, which checks before it touches a
 * field. setDay writes directly, because its own range test already proves the new date exists.
 */
#include "platform/vcl/calendar_date.h"

#include <chrono>
#include <string>

#include "platform/vcl/exceptions.h"

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

std::chrono::year_month_day ToChrono(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
}

void RequireValid(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) throw EConvertError(std::string(kDateEncodeError));
}

}  // namespace

bool IsLeapYear(int year) { return std::chrono::year{year}.is_leap(); }

int DaysInMonth(int year, int month) {
  using namespace std::chrono;
  // chrono leaves the last day of a month outside 1 to 12 unspecified, so such months leave here
  // with 0, a length no day fits.
  if (month < 1 || month > 12) return 0;
  const year_month_day_last last{std::chrono::year{year},
                                 month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DayOfWeek(int year, int month, int day) {
  const std::chrono::weekday weekday{std::chrono::sys_days{ToChrono(year, month, day)}};
  // c_encoding counts from 0 for Sunday: 1 January 2000, a Saturday, gives 6 and so 7 here.
  return static_cast<int>(weekday.c_encoding()) + 1;
}

bool IsValidDate(int year, int month, int day) {
  return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

CalendarDate::CalendarDate(int year, int month, int day) : year_(year), month_(month), day_(day) {
  RequireValid(year, month, day);
}

void CalendarDate::setYear(int year) {
  if (year <= 0 || year == year_) return;
  // 29 February 2024 moved to 2023 throws here, as does a year above 9999.
  setDate(year, month_, day_);
}

void CalendarDate::setMonth(int month) {
  if (month <= 0 || month == month_ || month > 12) return;
  setDate(year_, month, day_);
}

void CalendarDate::setDay(int day) {
  if (day <= 0 || day == day_ || day > DaysInMonth(year_, month_)) return;
  day_ = day;
}

void CalendarDate::setDate(int year, int month, int day) {
  RequireValid(year, month, day);
  year_ = year;
  month_ = month;
  day_ = day;
}
