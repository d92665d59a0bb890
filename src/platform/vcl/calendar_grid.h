#pragma once
// Where a month calendar puts things: a grid of 7 columns and 7 rows that
// fills the client area, separated by one-pixel grid lines. Row 0 is the
// header with the day names; rows 1 to 6 hold the days of the month, day 1
// always in row 1.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string_view>

inline constexpr int kCalendarColumns = 7;
inline constexpr int kCalendarRows = 7;
inline constexpr int kCalendarGridLineWidth = 1;

struct CalendarCell {
  int row;     // 0 = header, 1 to 6 = weeks
  int column;  // 0 = left
  friend bool operator==(const CalendarCell&, const CalendarCell&) = default;
};

// Cell sizes follow the client size: (client width - 6 grid lines) div 7,
// likewise for the height; never below 0.
int CalendarColumnWidth(int clientWidth);
int CalendarRowHeight(int clientHeight);

// The pixels of a cell, without its grid lines.
QRect CalendarCellRect(const CalendarCell& cell, QSize clientSize);

// The cell under a point of the client area; none on a grid line or outside
// the grid.
std::optional<CalendarCell> CalendarCellAt(QPoint point, QSize clientSize);

// "Sun" ... "Sat" for the header column, the weeks starting on startOfWeek
// (0 = Sunday ... 6 = Saturday).
std::string_view CalendarDayName(int column, int startOfWeek);

// How one month fills rows 1 to 6: the cell in row r and column k shows
// offset + k + 7 * (r - 1) when that lies within the month.
class MonthLayout {
 public:
  MonthLayout(int year, int month, int startOfWeek);

  int Offset() const { return offset_; }
  int DaysInMonth() const { return daysInMonth_; }

  CalendarCell CellOfDay(int day) const;
  // The day shown in a cell; 0 for an empty cell or the header row.
  int DayOfCell(const CalendarCell& cell) const;

 private:
  int offset_;
  int daysInMonth_;
};

// The weeks start on startOfWeek taken modulo 7, so any value names a day.
int NormalizedStartOfWeek(int startOfWeek);
