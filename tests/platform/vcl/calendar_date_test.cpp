/*
 * Checks the date rules and the CalendarDate class built on them. A write to one element either
 * changes that element, is ignored, or throws EConvertError, depending on the value, and a failed
 * write must leave the date as it was. The tables hold writes as functions, so one test body runs
 * them all against a fresh date.
 */
#include "platform/vcl/calendar_date.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/exceptions.h"

namespace {

TEST(CalendarDateRules, LeapYearsFollowTheGregorianRule) {
  for (int year : {4, 400, 1996, 2000, 2024, 9996}) EXPECT_TRUE(IsLeapYear(year)) << year;
  // Centuries are leap years only when 400 divides them: 2000 is, 1900 and 2100 are not.
  for (int year : {1, 100, 1900, 2001, 2023, 2100, 9999}) EXPECT_FALSE(IsLeapYear(year)) << year;
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DaysInMonth(9999, 12), 31);
  // A month that does not exist has 0 days rather than raising an error.
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

TEST(CalendarDateRules, WeekdaysAcrossTheWholeRange) {
  // Weekdays count from 1 for Sunday to 7 for Saturday.
  EXPECT_EQ(DayOfWeek(1, 1, 1), 2);       // Monday
  EXPECT_EQ(DayOfWeek(2000, 1, 1), 7);    // Saturday
  EXPECT_EQ(DayOfWeek(2023, 10, 1), 1);   // Sunday
  EXPECT_EQ(DayOfWeek(9999, 12, 31), 6);  // Friday
}

// One write and the whole date expected after it, which also shows that the other elements stay.
struct WriteCase {
  const char* name;
  std::function<void(CalendarDate&)> write;
  CalendarDate expected;
};

class CalendarDateWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(CalendarDateWrite, ChangesOnlyThatElementOrNothing) {
  // Day 15 exists in every month, so a write of month or year cannot fail because of the day.
  CalendarDate date(2001, 3, 15);
  GetParam().write(date);
  EXPECT_EQ(date, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CalendarDateWrite,
    ::testing::Values(
        WriteCase{"Year", [](CalendarDate& d) { d.setYear(1995); }, {1995, 3, 15}},
        WriteCase{"Month", [](CalendarDate& d) { d.setMonth(11); }, {2001, 11, 15}},
        WriteCase{"Day", [](CalendarDate& d) { d.setDay(31); }, {2001, 3, 31}},
        WriteCase{"FirstYear", [](CalendarDate& d) { d.setYear(1); }, {1, 3, 15}},
        WriteCase{"LastYear", [](CalendarDate& d) { d.setYear(9999); }, {9999, 3, 15}},
        WriteCase{"ZeroYearIgnored", [](CalendarDate& d) { d.setYear(0); }, {2001, 3, 15}},
        WriteCase{"NegativeMonthIgnored", [](CalendarDate& d) { d.setMonth(-2); }, {2001, 3, 15}},
        WriteCase{"ZeroDayIgnored", [](CalendarDate& d) { d.setDay(0); }, {2001, 3, 15}},
        WriteCase{"MonthAbove12Ignored", [](CalendarDate& d) { d.setMonth(13); }, {2001, 3, 15}},
        WriteCase{"DayBeyondMonthIgnored", [](CalendarDate& d) { d.setDay(32); }, {2001, 3, 15}},
        WriteCase{"SameValueIgnored", [](CalendarDate& d) { d.setDay(15); }, {2001, 3, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarDateWrite, DayBeyondAShortMonthIsIgnored) {
  CalendarDate date(2001, 2, 10);
  // The limit is that of the current month: 29 is ignored in February 2001, while 28 is taken.
  date.setDay(29);
  EXPECT_EQ(date, CalendarDate(2001, 2, 10));
  date.setDay(28);
  EXPECT_EQ(date, CalendarDate(2001, 2, 28));
}

TEST(CalendarDateWrite, DateThatDoesNotExistFailsAndKeepsTheDate) {
  struct Case {
    CalendarDate start;
    std::function<void(CalendarDate&)> write;
  };
  // Here the new element is plausible alone but the resulting date does not exist. Year 0 is
  // ignored by setYear, yet setDate rejects it.
  const std::vector<Case> cases = {
      {{2000, 2, 29}, [](CalendarDate& d) { d.setYear(2001); }},
      {{2001, 1, 31}, [](CalendarDate& d) { d.setMonth(2); }},
      {{2001, 3, 31}, [](CalendarDate& d) { d.setMonth(4); }},
      {{9999, 12, 31}, [](CalendarDate& d) { d.setYear(10000); }},
      {{2001, 5, 5}, [](CalendarDate& d) { d.setDate(2001, 2, 29); }},
      {{2001, 5, 5}, [](CalendarDate& d) { d.setDate(0, 1, 1); }},
  };
  for (const Case& c : cases) {
    CalendarDate date = c.start;
    try {
      c.write(date);
      // Reached only when the write did not throw.
      ADD_FAILURE() << "no error from " << c.start.Year() << "-" << c.start.Month();
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), "Invalid argument to date encode");
    }
    // The date must be unchanged after the error, so the check happens before anything is stored
    // or is undone.
    EXPECT_EQ(date, c.start);
  }
}

// 29 February survives a change of year when the target is a leap year too.
TEST(CalendarDateWrite, LeapDayMovesToALeapYear) {
  CalendarDate date(2000, 2, 29);
  date.setYear(2004);
  EXPECT_EQ(date, CalendarDate(2004, 2, 29));
}

TEST(CalendarDateConstruction, OnlyExistingDatesOfYears1To9999) {
  EXPECT_NO_THROW(CalendarDate(1, 1, 1));
  EXPECT_NO_THROW(CalendarDate(9999, 12, 31));
  EXPECT_THROW(CalendarDate(0, 12, 31), EConvertError);
  EXPECT_THROW(CalendarDate(10000, 1, 1), EConvertError);
  EXPECT_THROW(CalendarDate(1900, 2, 29), EConvertError);
}

}  // namespace
