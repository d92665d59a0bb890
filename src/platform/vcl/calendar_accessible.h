#pragma once
// A month calendar as assistive technology sees it: a table named with the
// month and year shown ("Calendar, December 2026"), described by the
// selected date, whose first row of children are the column headers (the
// day names) and whose six week rows hold one cell per day, the selected
// day's cell selected and, while the calendar has the focus, focused.
class CalendarDate;
class CalendarWidget;

void InstallCalendarAccessibility();

// Tells assistive technology that the calendar went from `before` to the
// date it shows: a new month or year renames the table, a new day moves the
// selection, and a day the user picked by key or click takes the focus.
void AnnounceCalendarChange(CalendarWidget* calendar, const CalendarDate& before, bool byUser);
