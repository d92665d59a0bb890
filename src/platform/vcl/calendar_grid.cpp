/*
 * Converts between pixels, grid cells and days of a month. The pixel functions share CellSpan, so
 * the rectangles painted and the cells found under a point agree for the same client size.
 * MonthLayout reduces a month to one offset, from which both directions, day to cell and cell to
 * day, are computed.
 */
#include "platform/vcl/calendar_grid.h"

#include <algorithm>
#include <array>

#include "platform/vcl/calendar_date.h"

namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};

int CellSpan(int clientExtent, int cells) {
  // A width of 200 gives (200 - 6) / 7 = 27 pixels a column; the 5 pixels left over lie right of
  // the grid and belong to no cell.
  return std::max(0, (clientExtent - (cells - 1) * kCalendarGridLineWidth) / cells);
}

// Finds the cell index along one axis, or -1 on a grid line or past the grid.
int CellIndexAt(int position, int cellSpan, int cells) {
  if (position < 0 || cellSpan <= 0) return -1;
  const int pitch = cellSpan + kCalendarGridLineWidth;
  const int index = position / pitch;
  // With 27-pixel cells the pitch is 28: position 27 leaves remainder 27 and is a grid line,
  // position 28 starts cell 1.
  if (index >= cells || position % pitch >= cellSpan) return -1;
  return index;
}

}  // namespace

int CalendarColumnWidth(int clientWidth) { return CellSpan(clientWidth, kCalendarColumns); }

int CalendarRowHeight(int clientHeight) { return CellSpan(clientHeight, kCalendarRows); }

QRect CalendarCellRect(const CalendarCell& cell, QSize clientSize) {
  const int width = CalendarColumnWidth(clientSize.width());
  const int height = CalendarRowHeight(clientSize.height());
  return QRect(cell.column * (width + kCalendarGridLineWidth),
               cell.row * (height + kCalendarGridLineWidth), width, height);
}

std::optional<CalendarCell> CalendarCellAt(QPoint point, QSize clientSize) {
  const int column =
      CellIndexAt(point.x(), CalendarColumnWidth(clientSize.width()), kCalendarColumns);
  const int row = CellIndexAt(point.y(), CalendarRowHeight(clientSize.height()), kCalendarRows);
  if (column < 0 || row < 0) return std::nullopt;
  return CalendarCell{row, column};
}

// The remainder of a negative number is negative in C++, hence the added 7: -1 becomes 6,
// Saturday.
int NormalizedStartOfWeek(int startOfWeek) { return ((startOfWeek % 7) + 7) % 7; }

std::string_view CalendarDayName(int column, int startOfWeek) {
  return kDayNames[(column + NormalizedStartOfWeek(startOfWeek)) % 7];
}

MonthLayout::MonthLayout(int year, int month, int startOfWeek)
    : daysInMonth_(::DaysInMonth(year, month)) {
  const int weekday = DayOfWeek(year, month, 1);
  // A month starting on Wednesday (4) with weeks from Sunday gives 2 - 4 = -2, so column 3 of row
  // 1 shows -2 + 3 = day 1.
  offset_ = 2 - ((weekday - NormalizedStartOfWeek(startOfWeek) + 7) % 7);
  // Day 1 in the last column: without this it would fall before row 1.
  if (offset_ == 2) offset_ = -5;
}

CalendarCell MonthLayout::CellOfDay(int day) const {
  // The offset lies between -5 and 1, so the index is never negative for a day of the month; day
  // 31 at offset -5 gives 36, which is row 6, column 1.
  const int index = day - offset_;
  return CalendarCell{index / 7 + 1, index % 7};
}

int MonthLayout::DayOfCell(const CalendarCell& cell) const {
  if (cell.row < 1 || cell.row >= kCalendarRows || cell.column < 0 ||
      cell.column >= kCalendarColumns)
    return 0;
  const int day = offset_ + cell.column + 7 * (cell.row - 1);
  return day >= 1 && day <= daysInMonth_ ? day : 0;
}
