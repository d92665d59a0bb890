/*
 * Checks how a month is laid out on a grid of seven columns and seven rows, the first row holding
 * the day names. Sizes and points are tested first, then the header, then MonthLayout, which maps
 * days to cells and back. Cells are written row first, and 0 stands for a cell without a day.
 */
#include "platform/vcl/calendar_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/calendar_date.h"

namespace {

TEST(CalendarGridGeometry, CellsFollowTheClientSize) {
  // Six grid lines of one pixel are taken off before dividing by 7: (249 - 6) / 7 = 34, rounded
  // down.
  EXPECT_EQ(CalendarColumnWidth(249), 34);
  EXPECT_EQ(CalendarRowHeight(161), 22);
  EXPECT_EQ(CalendarColumnWidth(570), 80);
  EXPECT_EQ(CalendarRowHeight(350), 49);
  // A client narrower than its grid lines gives width 0, not a negative one.
  EXPECT_EQ(CalendarColumnWidth(3), 0);
  // Each step is a cell plus its line: x = 3 * 35 = 105 and y = 2 * 23 = 46.
  EXPECT_EQ(CalendarCellRect({2, 3}, QSize(249, 161)), QRect(105, 46, 34, 22));
}

TEST(CalendarGridGeometry, PointsFindTheirCellButNotGridLines) {
  const QSize client(249, 161);
  EXPECT_EQ(CalendarCellAt({0, 0}, client), (CalendarCell{0, 0}));
  EXPECT_EQ(CalendarCellAt({33, 21}, client), (CalendarCell{0, 0}));
  EXPECT_EQ(CalendarCellAt({35, 23}, client), (CalendarCell{1, 1}));
  // The last column spans 210 to 243, so this is the final pixel column of the grid.
  EXPECT_EQ(CalendarCellAt({243, 159}, client), (CalendarCell{6, 6}));
  EXPECT_FALSE(CalendarCellAt({34, 5}, client));   // vertical grid line
  EXPECT_FALSE(CalendarCellAt({5, 22}, client));   // horizontal grid line
  EXPECT_FALSE(CalendarCellAt({246, 5}, client));  // right of the grid
  EXPECT_FALSE(CalendarCellAt({-1, 5}, client));
}

TEST(CalendarGridHeader, DayNamesTurnWithTheStartOfTheWeek) {
  EXPECT_EQ(CalendarDayName(0, 0), "Sun");
  EXPECT_EQ(CalendarDayName(6, 0), "Sat");
  EXPECT_EQ(CalendarDayName(0, 1), "Mon");
  EXPECT_EQ(CalendarDayName(6, 1), "Sun");
  // The name index is column plus start, modulo 7: 1 + 6 wraps to 0, Sunday. A start of 7
  // therefore acts like 0.
  EXPECT_EQ(CalendarDayName(1, 6), "Sun");
  EXPECT_EQ(CalendarDayName(0, 7), "Sun");
}

struct FirstDayCase {
  int year;
  int month;
  int weekdayIndex;  // of day 1: 0 = Sunday
};

class CalendarFirstDay : public ::testing::TestWithParam<FirstDayCase> {};

// Day 1 stands under its own day name, always in the first week row.
TEST_P(CalendarFirstDay, StandsInRowOneUnderItsDayNameForEveryStartOfWeek) {
  const FirstDayCase c = GetParam();
  // Every start of week is tried, so day 1 falls in each of the seven columns once.
  for (int start = 0; start < 7; ++start) {
    const MonthLayout layout(c.year, c.month, start);
    const CalendarCell cell = layout.CellOfDay(1);
    EXPECT_EQ(cell.row, 1) << "start " << start;
    // Comparing names ties the layout to the header: both must turn by the same amount.
    EXPECT_EQ(CalendarDayName(cell.column, start), CalendarDayName(c.weekdayIndex, 0))
        << "start " << start;
    EXPECT_EQ(layout.DayOfCell(cell), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Months, CalendarFirstDay,
                         ::testing::Values(FirstDayCase{2000, 1, 6}, FirstDayCase{2015, 2, 0},
                                           FirstDayCase{2024, 2, 4}, FirstDayCase{2024, 5, 3},
                                           FirstDayCase{2023, 10, 0}, FirstDayCase{1, 1, 1},
                                           FirstDayCase{9999, 12, 3}),
                         [](const auto& info) {
                           // The year and the month together keep the test names unique, as 2024
                           // occurs twice.
                           return "Y" + std::to_string(info.param.year) + "M" +
                                  std::to_string(info.param.month);
                         });

TEST(CalendarMonthLayout, SaturdayStartUsesAllSixRows) {
  const MonthLayout january2000(2000, 1, 0);
  // The day is offset + column + 7 * (row - 1), so -5 + 6 gives 1 in the first week and -5 + 1 +
  // 35 gives 31 in the last.
  EXPECT_EQ(january2000.Offset(), -5);
  EXPECT_EQ(january2000.CellOfDay(1), (CalendarCell{1, 6}));
  EXPECT_EQ(january2000.CellOfDay(2), (CalendarCell{2, 0}));
  EXPECT_EQ(january2000.CellOfDay(31), (CalendarCell{6, 1}));
  EXPECT_EQ(january2000.DayOfCell({1, 5}), 0);
  // This cell works out to 32, past the end of January, and so counts as empty.
  EXPECT_EQ(january2000.DayOfCell({6, 2}), 0);
  EXPECT_EQ(january2000.DayOfCell({0, 6}), 0);  // header
}

TEST(CalendarMonthLayout, LeapFebruaryShowsTwentyNineDays) {
  const MonthLayout february2024(2024, 2, 1);  // starts on Thursday, weeks on Monday
  EXPECT_EQ(february2024.CellOfDay(1), (CalendarCell{1, 3}));
  EXPECT_EQ(february2024.CellOfDay(29), (CalendarCell{5, 3}));
  EXPECT_EQ(february2024.DayOfCell({5, 4}), 0);
  // February 2023 starts on a Wednesday, so the same cell works out to 30, beyond its 28 days.
  EXPECT_EQ(MonthLayout(2023, 2, 1).DayOfCell({5, 3}), 0);
}

TEST(CalendarMonthLayout, EveryDayHasOneCellAndBack) {
  for (int start = 0; start < 7; ++start) {
    const MonthLayout layout(2024, 3, start);
    for (int day = 1; day <= 31; ++day) EXPECT_EQ(layout.DayOfCell(layout.CellOfDay(day)), day);
  }
}

}  // namespace
