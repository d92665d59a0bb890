/*
 * Exposes the month calendar as a table whose children are the cells of its grid. A factory makes
 * one table interface per calendar widget, and the table makes its cell interfaces on first
 * request and keeps their ids. Cells store a grid position rather than a day, and work out the day
 * from the widget's present month each time, so they stay valid when the month changes.
 * AnnounceCalendarChange compares the old date with the new one and sends the matching events,
 * naming cells by the same child index that the table uses.
 */
#include "platform/vcl/calendar_accessible.h"

#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "platform/vcl/accessible_figure.h"
#include "platform/vcl/calendar_date.h"
#include "platform/vcl/calendar_grid.h"
#include "platform/vcl/calendar_widget.h"

namespace {

// Counts the header row too, while kWeeks leaves it out: children are numbered over the whole
// grid, table rows over the weeks alone.
constexpr int kCells = kCalendarRows * kCalendarColumns;
constexpr int kWeeks = kCalendarRows - 1;

constexpr std::array<const char*, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Months count from 1 and the array from 0, so December, month 12, reads entry 11.
QString MonthAndYear(const CalendarDate& date) {
  return QStringLiteral("%1 %2").arg(kMonthNames[date.Month() - 1]).arg(date.Year());
}

// "Friday, 25 December 2026"
QString DateInWords(int year, int month, int day) {
  // DayOfWeek counts from 1 for Sunday, so a Friday gives 6 and reads entry 5.
  return QStringLiteral("%1, %2 %3 %4")
      .arg(kWeekdayNames[DayOfWeek(year, month, day) - 1])
      .arg(day)
      .arg(kMonthNames[month - 1])
      .arg(year);
}

// Built afresh on each call, so a change of month or of the first day of the week shows at once.
MonthLayout LayoutOf(const CalendarWidget* calendar) {
  return MonthLayout(calendar->year(), calendar->month(), calendar->startOfWeek());
}

// Children are numbered row by row over the whole grid, the header row first.
int IndexOfCell(const CalendarCell& cell) { return cell.row * kCalendarColumns + cell.column; }

int SelectedIndex(const CalendarWidget* calendar) {
  return IndexOfCell(LayoutOf(calendar).CellOfDay(calendar->day()));
}

// One cell of the grid: a column header in row 0, a day (or an empty cell
// before the first or after the last day) below.
class CalendarCellInterface : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CalendarCellInterface(CalendarWidget* calendar, CalendarCell cell)
      : calendar_(calendar), cell_(cell) {}

  // The pointer turns null when the widget is destroyed, though a client may still hold the cell;
  // text, rect, state and isSelected test this before they touch the widget.
  bool isValid() const override { return !calendar_.isNull(); }
  // A cell has no QObject of its own, which is why events about it are sent for the calendar with
  // a child index.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Table()->window(); }
  QAccessibleInterface* parent() const override { return Table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (cell_.row == 0) {
      // startOfWeek counts from 0 for Sunday: with weeks starting on Monday (1), column 6 gives (6
      // + 1) % 7 = 0, Sunday.
      const int weekday = (cell_.column + calendar_->startOfWeek()) % 7;
      return t == QAccessible::Name ? QString::fromLatin1(kWeekdayNames[weekday]) : QString();
    }
    const int day = Day();
    // Day 0 marks a cell before the first or after the last day of the month; it has neither name
    // nor description.
    if (day == 0) return {};
    if (t == QAccessible::Name) return QString::number(day);
    if (t == QAccessible::Description)
      return DateInWords(calendar_->year(), calendar_->month(), day);
    return {};
  }

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect box = CalendarCellRect(cell_, calendar_->size());
    return QRect(calendar_->mapToGlobal(box.topLeft()), box.size());
  }

  QAccessible::Role role() const override {
    return cell_.row == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.invisible = !calendar_->isVisible();
    state.disabled = !calendar_->isEnabled();
    if (cell_.row > 0 && Day() != 0) {
      state.selectable = true;
      state.focusable = true;
      state.selected = isSelected();
      // Keyboard focus belongs to the widget as a whole, so the selected day stands for it while
      // the widget has it.
      state.focused = state.selected && calendar_->hasFocus();
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface && cell_.row > 0)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  int columnIndex() const override { return cell_.column; }
  // Table rows leave out the header, so grid row 1 is table row 0; cellAt adds the 1 back.
  int rowIndex() const override { return cell_.row - 1; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    // The header row comes first in the numbering, so a column's number is also the child index of
    // its header.
    QAccessibleInterface* header = Table()->child(cell_.column);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
  }
  bool isSelected() const override {
    return isValid() && cell_.row > 0 && Day() != 0 && Day() == calendar_->day();
  }
  QAccessibleInterface* table() const override { return Table(); }

 private:
  // Asks Qt for the calendar's interface each time instead of keeping a pointer to the table.
  QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(calendar_); }
  int Day() const { return LayoutOf(calendar_).DayOfCell(cell_); }

  QPointer<CalendarWidget> calendar_;
  CalendarCell cell_;
};

class CalendarInterface : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit CalendarInterface(CalendarWidget* calendar)
      : QAccessibleWidget(calendar, QAccessible::Table) {
    // Id 0 means that the cell has not been made yet; std::array would otherwise start with
    // indeterminate values.
    ids_.fill(0);
  }
  ~CalendarInterface() override {
    // Registered cells belong to Qt's registry and do not go away with this object, so the table
    // removes the ones it made.
    for (QAccessible::Id id : ids_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Name) {
      const QString shown = MonthAndYear(Calendar()->date());
      return own.isEmpty() ? shown : own + QStringLiteral(", ") + shown;
    }
    // Tests the widget's own property rather than the inherited text, which can be filled from the
    // tool tip and would then hide the date.
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
      return DateInWords(Calendar()->year(), Calendar()->month(), Calendar()->day());
    return own;
  }

  int childCount() const override { return kCells; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= kCells) return nullptr;
    // Makes the cell on first request and returns the same one from then on, so clients can
    // compare pointers; ids_ is mutable because this happens in a const method.
    if (!ids_[index]) {
      const CalendarCell cell{index / kCalendarColumns, index % kCalendarColumns};
      ids_[index] =
          QAccessible::registerAccessibleInterface(new CalendarCellInterface(Calendar(), cell));
    }
    return QAccessible::accessibleInterface(ids_[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Compares only cells already made: one without an id has no interface that a caller could be
    // holding.
    for (int i = 0; i < kCells; ++i)
      if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == child) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Clients pass screen coordinates, while the grid is measured from the widget's corner; a
    // point that hits no cell gives null.
    const auto cell = CalendarCellAt(Calendar()->mapFromGlobal(QPoint(x, y)), Calendar()->size());
    return cell ? child(IndexOfCell(*cell)) : nullptr;
  }

  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= kWeeks || column < 0 || column >= kCalendarColumns) return nullptr;
    return child(IndexOfCell({row + 1, column}));
  }
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString columnDescription(int column) const override {
    QAccessibleInterface* header = child(column);
    return header ? header->text(QAccessible::Name) : QString();
  }
  QString rowDescription(int) const override { return {}; }
  int columnCount() const override { return kCalendarColumns; }
  int rowCount() const override { return kWeeks; }
  // The calendar is always on exactly one date, so one cell is selected and never a whole row or
  // column.
  int selectedCellCount() const override { return 1; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    return {child(SelectedIndex(Calendar()))};
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // The user picks a day by key or click; a reader only reads.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  CalendarWidget* Calendar() const { return static_cast<CalendarWidget*>(widget()); }

  mutable std::array<QAccessible::Id, kCells> ids_;
};

QAccessibleInterface* CalendarInterfaceFor(const QString& key, QObject* object) {
  auto* calendar = qobject_cast<CalendarWidget*>(object);
  // Qt offers an object under its own class name and then those of its base classes; answering to
  // the calendar's name alone leaves the other keys to other factories.
  if (!calendar || key != QLatin1String(CalendarWidget::staticMetaObject.className()))
    return nullptr;
  return new CalendarInterface(calendar);
}

void SendForCell(CalendarWidget* calendar, QAccessible::Event type, int index) {
  QAccessibleEvent event(calendar, type);
  // Without the child index the event would be about the table itself.
  event.setChild(index);
  QAccessible::updateAccessibility(&event);
}

void Send(CalendarWidget* calendar, QAccessible::Event type) {
  QAccessibleEvent event(calendar, type);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallCalendarAccessibility() { InstallAccessibleFactory(CalendarInterfaceFor); }

// Call this after the widget has taken the new date, since the new state is read from it and only
// the old one is passed in.
void AnnounceCalendarChange(CalendarWidget* calendar, const CalendarDate& before, bool byUser) {
  const CalendarDate& now = calendar->date();
  const bool newMonth = now.Year() != before.Year() || now.Month() != before.Month();
  if (!newMonth && now.Day() == before.Day()) return;
  if (newMonth) Send(calendar, QAccessible::NameChanged);
  Send(calendar, QAccessible::DescriptionChanged);
  const int selected = SelectedIndex(calendar);
  // Finds where the old day stood in its own month, which the widget may no longer show.
  const int previous = IndexOfCell(
      MonthLayout(before.Year(), before.Month(), calendar->startOfWeek()).CellOfDay(before.Day()));
  // Days of two different months can fall on the same cell; a removal sent then would contradict
  // the selection that follows.
  if (previous != selected) SendForCell(calendar, QAccessible::SelectionRemove, previous);
  SendForCell(calendar, QAccessible::Selection, selected);
  // Sent last, once the selection is announced; a date set by the program leaves the reader's
  // focus alone.
  if (byUser && calendar->hasFocus()) SendForCell(calendar, QAccessible::Focus, selected);
}
