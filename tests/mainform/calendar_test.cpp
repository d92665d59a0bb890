// Calendar navigation: month and year steps, back to the start date, the
// month-name language and the five-second caption refresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <ostream>
#include <string>

#include "mainform/month_names.h"
#include "platform/vcl/dialogs.h"
#include "support/main_window_fixture.h"
#include "support/modal_answer.h"
#include "support/stray_modal_guard.h"

namespace {

// A plain date for expected values. Comparison and output let the test framework compare whole
// dates and print them, as 2027-1-31, when they differ.
struct Date {
  int year, month, day;
  friend bool operator==(const Date&, const Date&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Date& d) {
    return out << d.year << '-' << d.month << '-' << d.day;
  }
};

class CalendarTest : public MainWindowTest {
 protected:
  void SetUp() override { StartUp(); }

  StrayModalGuard strayModals;

  // The calendar as if the program had been started on `start` and the
  // user had since moved it to `shown`.
  void Arrange(Date start, Date shown) {
    // StartDate is shared with the program and holds 16-bit fields; the casts are needed because
    // braces do not allow an int to be narrowed silently.
    StartDate = {int16_t(start.year), int16_t(start.month), int16_t(start.day)};
    Form1->Calendar1->SetDate(shown.year, shown.month, shown.day);
  }

  // Reads the date from the calendar control itself, so the result does not depend on the
  // captions.
  Date Shown() const {
    return {Form1->Calendar1->Year(), Form1->Calendar1->Month(), Form1->Calendar1->Day()};
  }

  // Fills the three captions with a mark, so a test can tell whether a
  // handler rewrote them.
  void MarkCaptions() {
    // The mark cannot be a month name, a year or a clock time, so finding it later proves that the
    // caption was not written.
    Form1->SpeedButton1->setCaption("-");
    Form1->SpeedButton2->setCaption("-");
    Form1->Button2->setCaption("-");
  }

  // Month names lie in blocks of twelve, one block for each language. With offset 36 August is
  // looked up at 8 + 36 = 44. The default clock text is the time expected when a test has not
  // called SetDosTime.
  void ExpectCaptionsOf(Date date, const std::string& clock = "3:07:09 pm") {
    EXPECT_EQ(Form1->SpeedButton1->Caption(), MonthNames(date.month + LanguageOffset));
    EXPECT_EQ(Form1->SpeedButton2->Caption(), std::to_string(date.year));
    EXPECT_EQ(Form1->Button2->Caption(), clock);
  }

  void SetDosTime(uint8_t hour, uint8_t minute, uint8_t second) {
    // The date is fixed and the hundredths are 0, so only the time of day varies between tests.
    dos.SimulateClock({2026, 12, 22, hour, minute, second, 0});
  }
};

// --- Month steps ---

enum class Step { NextByArrow, NextByMonthButton, Previous, NextYear };

// One row of the month table: the program's start date, the date shown before the step, and the
// date expected after it. The output operator prints the name in failure messages.
struct MonthStepCase {
  const char* name;
  Date start;
  Date shown;
  Step step;
  Date expected;
  friend std::ostream& operator<<(std::ostream& out, const MonthStepCase& c) {
    return out << c.name;
  }
};

// Joins the calendar fixture with the table rows, so each row gets a freshly started window.
class MonthStepTest : public CalendarTest, public ::testing::WithParamInterface<MonthStepCase> {};

// A month step lands on day 1, except when it enters the month and year of the start date; then it
// takes the start day. With a start of 22 December 2026, a step from 30 November 2026 gives the
// 22nd, while one from 30 November 2025 gives 1 December.
TEST_P(MonthStepTest, LandsOnDayOneOrOnTheStartDay) {
  const MonthStepCase& c = GetParam();
  Arrange(c.start, c.shown);
  MarkCaptions();
  switch (c.step) {
    case Step::NextByArrow:
      // The click goes through the control to the form's handler, as a user's click would.
      Form1->SpinButton1->UpClick();
      break;
    case Step::NextByMonthButton:
      Form1->SpeedButton1->Click();
      break;
    case Step::Previous:
      Form1->SpinButton1->DownClick();
      break;
    case Step::NextYear:
      Form1->SpeedButton2->Click();
      break;
  }
  EXPECT_EQ(Shown(), c.expected);
  // A successful step also rewrites all three captions, the clock included.
  ExpectCaptionsOf(c.expected);
}

// The start day lies in the middle of a month, so it cannot be confused with day 1.
constexpr Date kStart{2026, 12, 22};

// Besides the turn of the year, the rows cover days that the target month lacks. From 31 January
// the step must reach 1 February without passing through 31 February, and a step back from 28
// February must still reach a start day of the 31st.
INSTANTIATE_TEST_SUITE_P(
    Steps, MonthStepTest,
    ::testing::Values(
        MonthStepCase{
            "DecemberIntoTheNextYear", kStart, {2000, 12, 17}, Step::NextByArrow, {2001, 1, 1}},
        MonthStepCase{"DecemberIntoTheNextYearByName",
                      kStart,
                      {2000, 12, 17},
                      Step::NextByMonthButton,
                      {2001, 1, 1}},
        MonthStepCase{
            "JanuaryIntoThePreviousYear", kStart, {2001, 1, 1}, Step::Previous, {2000, 12, 1}},
        MonthStepCase{
            "IntoTheStartMonthForwards", kStart, {2026, 11, 30}, Step::NextByArrow, {2026, 12, 22}},
        MonthStepCase{"IntoTheStartMonthByName",
                      kStart,
                      {2026, 11, 30},
                      Step::NextByMonthButton,
                      {2026, 12, 22}},
        MonthStepCase{
            "IntoTheStartMonthBackwards", kStart, {2027, 1, 9}, Step::Previous, {2026, 12, 22}},
        MonthStepCase{
            "OutOfTheStartMonthForwards", kStart, {2026, 12, 22}, Step::NextByArrow, {2027, 1, 1}},
        MonthStepCase{
            "OutOfTheStartMonthBackwards", kStart, {2026, 12, 22}, Step::Previous, {2026, 11, 1}},
        MonthStepCase{"StartMonthOfAnotherYearIsPlain",
                      kStart,
                      {2025, 11, 30},
                      Step::NextByArrow,
                      {2025, 12, 1}},
        MonthStepCase{"ThirtyFirstOfJanuaryIntoFebruary",
                      {2027, 1, 31},
                      {2027, 1, 31},
                      Step::NextByArrow,
                      {2027, 2, 1}},
        MonthStepCase{"ThirtyFirstOfMarchBackIntoFebruary",
                      kStart,
                      {2027, 3, 31},
                      Step::Previous,
                      {2027, 2, 1}},
        MonthStepCase{"BackIntoAThirtyFirstStartDay",
                      {2027, 1, 31},
                      {2027, 2, 28},
                      Step::Previous,
                      {2027, 1, 31}},
        MonthStepCase{"IntoALeapDayStartDay",
                      {2028, 2, 29},
                      {2028, 1, 31},
                      Step::NextByMonthButton,
                      {2028, 2, 29}}),
    [](const auto& info) { return std::string(info.param.name); });

// The step back gives the 22nd and not the 1st, since the rule looks at the month being entered
// and not at the day shown before.
TEST_F(CalendarTest, FromTheStartMonthForwardAndBackIsTheStartDayAgain) {
  Arrange(kStart, kStart);
  Form1->SpinButton1->UpClick();
  EXPECT_EQ(Shown(), (Date{2027, 1, 1}));
  Form1->SpinButton1->DownClick();
  EXPECT_EQ(Shown(), kStart);
}

// These rows need no expected date, because the shown date has to stay as it is.
struct RangeEndCase {
  const char* name;
  Date shown;
  Step step;
  friend std::ostream& operator<<(std::ostream& out, const RangeEndCase& c) {
    return out << c.name;
  }
};

class RangeEndTest : public CalendarTest, public ::testing::WithParamInterface<RangeEndCase> {};

// The calendar runs from year 1 to year 9999. A step beyond either end is dropped without an
// error, unlike the step from a leap day further down, which raises one.
TEST_P(RangeEndTest, StepPastTheCalendarsYearsDoesNothing) {
  const RangeEndCase& c = GetParam();
  Arrange(kStart, c.shown);
  MarkCaptions();
  // The handlers themselves, outside the framework's guard: a date error
  // would reach the test instead of a message box.
  switch (c.step) {
    case Step::NextByArrow:
      EXPECT_NO_THROW(Form1->SpinButton1UpClick(nullptr));
      break;
    case Step::NextByMonthButton:
      EXPECT_NO_THROW(Form1->SpeedButton1Click(nullptr));
      break;
    case Step::NextYear:
      EXPECT_NO_THROW(Form1->SpeedButton2Click(nullptr));
      break;
    case Step::Previous:
      EXPECT_NO_THROW(Form1->SpinButton1DownClick(nullptr));
      break;
  }
  EXPECT_EQ(Shown(), c.shown);
  // The mark is still there, so the handler returned before it wrote the year caption.
  EXPECT_EQ(Form1->SpeedButton2->Caption(), "-");
}

// Both ways of going one month forward are tried at the upper end, and the year button with a day
// in June, where the month alone would give no reason to stop.
INSTANTIATE_TEST_SUITE_P(
    Ends, RangeEndTest,
    ::testing::Values(
        RangeEndCase{"NextMonthAfterDecember9999", {9999, 12, 31}, Step::NextByArrow},
        RangeEndCase{"PreviousMonthBeforeJanuaryOfYearOne", {1, 1, 15}, Step::Previous},
        RangeEndCase{"MonthButtonAfterDecember9999", {9999, 12, 1}, Step::NextByMonthButton},
        RangeEndCase{"NextYearAfter9999", {9999, 6, 15}, Step::NextYear}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Next year ---

struct NextYearCase {
  const char* name;
  Date start;
  Date shown;
  Date expected;
  friend std::ostream& operator<<(std::ostream& out, const NextYearCase& c) {
    return out << c.name;
  }
};

class NextYearTest : public CalendarTest, public ::testing::WithParamInterface<NextYearCase> {};

// A year step keeps month and day unless it enters the start month of the start year. With a start
// of 22 December 2026, 5 December 2025 becomes 22 December 2026, but 5 December 2026 becomes 5
// December 2027.
TEST_P(NextYearTest, KeepsMonthAndDayOrTakesTheStartDay) {
  const NextYearCase& c = GetParam();
  Arrange(c.start, c.shown);
  MarkCaptions();
  Form1->SpeedButton2->Click();
  EXPECT_EQ(Shown(), c.expected);
  ExpectCaptionsOf(c.expected);
}

// The leap day row works because the start day replaces the 29th before a date is formed: with a
// start of 10 February 2001, 29 February 2000 leads to the 10th, and 29 February 2001 is never
// tried.
INSTANTIATE_TEST_SUITE_P(
    Years, NextYearTest,
    ::testing::Values(
        NextYearCase{"OtherMonthKeepsMonthAndDay", kStart, {2025, 3, 31}, {2026, 3, 31}},
        NextYearCase{"StartMonthOfAnotherYearKeepsTheDay", kStart, {2026, 12, 5}, {2027, 12, 5}},
        NextYearCase{"IntoTheStartMonthTakesTheStartDay", kStart, {2025, 12, 5}, {2026, 12, 22}},
        NextYearCase{"LeapDayIntoALeapDayStart", {2001, 2, 10}, {2000, 2, 29}, {2001, 2, 10}},
        NextYearCase{
            "IntoALeapDayStartFromACommonYear", {2028, 2, 29}, {2027, 2, 3}, {2028, 2, 29}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the start month is another one, so the day is kept and 29 February 2001 is asked for, which
// does not exist. The click runs inside the framework's guard, which turns the exception into a
// message box.
TEST_F(CalendarTest, NextYearFromTheLeapDayIsRefusedWithTheDateError) {
  Arrange(kStart, {2000, 2, 29});
  MarkCaptions();
  QString shown;
  // Registered before the click, because the box holds the click until it is answered.
  AnswerNextModal([&](QWidget* dialog) {
    shown = MessageBoxText(dialog);
    AcceptMessageBox(dialog);
  });
  Form1->SpeedButton2->Click();
  EXPECT_EQ(shown.toStdString(), "Invalid argument to date encode");
  EXPECT_EQ(Shown(), (Date{2000, 2, 29}));
  // The error leaves the handler before the captions are written, so they still agree with the
  // unchanged date.
  EXPECT_EQ(Form1->SpeedButton2->Caption(), "-");
  EXPECT_EQ(Form1->Button2->Caption(), "-");
}

// --- Back to the start date ---

struct ResetCase {
  const char* name;
  Date start;
  Date shown;
  friend std::ostream& operator<<(std::ostream& out, const ResetCase& c) { return out << c.name; }
};

class ResetTest : public CalendarTest, public ::testing::WithParamInterface<ResetCase> {};

// The reset restores the date, fills the bankroll to 500 and blanks Label9. The roll count, point
// and bet of a running game, and the two labels set here, are left alone.
TEST_P(ResetTest, ShowsExactlyTheStartDateAndRefillsTheBankroll) {
  const ResetCase& c = GetParam();
  Arrange(c.start, c.shown);
  // Values that a fresh game would be unlikely to hold, so that a reset which touched them would
  // be noticed.
  RollCount = 3;
  Point = 9;
  Bet = 25;
  Bankroll = -75;
  Form1->Label11->setCaption("Total -75");
  Form1->Label8->setCaption("9 Bet $25");
  MarkCaptions();
  Form1->SpeedButton3->Click();
  EXPECT_EQ(Shown(), c.start);
  ExpectCaptionsOf(c.start);
  EXPECT_EQ(Bankroll, 500);
  EXPECT_EQ(Form1->Label9->Caption(), " ");
  EXPECT_EQ(RollCount, 3);
  EXPECT_EQ(Point, 9);
  EXPECT_EQ(Bet, 25);
  EXPECT_EQ(Form1->Label11->Caption(), "Total -75");
  EXPECT_EQ(Form1->Label8->Caption(), "9 Bet $25");
}

// The rows pair months of different lengths. From 1 February 2027 to 31 January 2027, setting the
// day before the month would pass through 31 February, so the date must be changed as a whole. The
// last two rows start from the ends of the calendar's range.
INSTANTIATE_TEST_SUITE_P(
    From, ResetTest,
    ::testing::Values(ResetCase{"TheStartDateItself", kStart, kStart},
                      ResetCase{"FebruaryToThirtyFirstOfJanuary", {2027, 1, 31}, {2027, 2, 1}},
                      ResetCase{"AnotherYearAndAShorterMonth", {2027, 1, 31}, {1999, 4, 30}},
                      ResetCase{"ThirtyFirstOfMarchToFebruary", {2027, 2, 14}, {2027, 3, 31}},
                      ResetCase{"LeapDayToACommonYear", {2027, 2, 28}, {2028, 2, 29}},
                      ResetCase{"CommonYearToALeapDay", {2028, 2, 29}, {2027, 3, 31}},
                      ResetCase{"TheLastDayOfTheCalendar", kStart, {9999, 12, 31}},
                      ResetCase{"TheFirstDayOfTheCalendar", kStart, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, ResetReturnsToTheActivationDateAfterADialog) {
  // Taken before the calendar is moved, while it still holds the date from start-up.
  const Date activation = {StartDate.StartYear, StartDate.StartMonth, StartDate.StartDay};
  Form1->SpinButton1->UpClick();
  Form1->SpinButton1->UpClick();
  // The calendar is now two months and a year away, so a start date taken again from it would
  // differ.
  Form1->SpeedButton2->Click();
  AnswerNextModal([](QWidget* dialog) { AcceptMessageBox(dialog); });
  MessageDlg("Between", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
  // Repeats the activation a window receives when a dialog closes. It must not replace the stored
  // start date, or the reset would go to the wrong day.
  Form1->HandleActivated();
  Form1->SpeedButton3->Click();
  EXPECT_EQ(Shown(), activation);
}

// --- Language ---

TEST_F(CalendarTest, LanguagesStepInOrderWithoutWrappingAround) {
  Arrange(kStart, {2026, 3, 10});
  // Puts the March caption in place first; the other two are marked only afterwards, as this call
  // would overwrite the marks.
  Form1->RefreshCalendarCaptions();
  Form1->SpeedButton2->setCaption("-");
  Form1->Button2->setCaption("-");

  // At offset 0 a step down has no effect; it does not jump to the last language.
  Form1->SpinButton2->DownClick();
  EXPECT_EQ(LanguageOffset, 0);
  EXPECT_EQ(Form1->SpeedButton1->Caption(), "March");

  // "Marzo" stands for two languages, at offsets 12 and 48, so the caption alone could not tell
  // them apart and the offset is checked as well. The fifth click stays at 48, the last block.
  const char* upwards[] = {"Marzo", "März", "Mars", "Marzo", "Marzo"};
  const int upOffsets[] = {12, 24, 36, 48, 48};
  for (int i = 0; i < 5; ++i) {
    Form1->SpinButton2->UpClick();
    EXPECT_EQ(LanguageOffset, upOffsets[i]) << "up click " << i + 1;
    EXPECT_EQ(Form1->SpeedButton1->Caption(), upwards[i]) << "up click " << i + 1;
  }
  // The way down starts from 48 and so passes the same languages in reverse, stopping at 0 on the
  // fourth click.
  const char* downwards[] = {"Mars", "März", "Marzo", "March", "March"};
  const int downOffsets[] = {36, 24, 12, 0, 0};
  for (int i = 0; i < 5; ++i) {
    Form1->SpinButton2->DownClick();
    EXPECT_EQ(LanguageOffset, downOffsets[i]) << "down click " << i + 1;
    EXPECT_EQ(Form1->SpeedButton1->Caption(), downwards[i]) << "down click " << i + 1;
  }
  // Only the month caption is written.
  EXPECT_EQ(Form1->SpeedButton2->Caption(), "-");
  EXPECT_EQ(Form1->Button2->Caption(), "-");
}

TEST_F(CalendarTest, FrenchAugustAndTheMonthStepsKeepTheLanguage) {
  Arrange(kStart, {2026, 7, 4});
  // Three steps of 12 give offset 36, so July is read at 7 + 36 = 43.
  for (int i = 0; i < 3; ++i) Form1->SpinButton2->UpClick();
  EXPECT_EQ(Form1->SpeedButton1->Caption(), "Juillet");
  Form1->SpinButton1->UpClick();
  EXPECT_EQ(Form1->SpeedButton1->Caption(), "Août");
  // The reset goes to the start date in December and keeps the language too.
  Form1->SpeedButton3->Click();
  EXPECT_EQ(Form1->SpeedButton1->Caption(), "Décembre");
}

// --- The timer ---

TEST_F(CalendarTest, TimerRewritesMonthYearAndClockWithoutUserAction) {
  EXPECT_EQ(Form1->Timer1->Interval(), 5000);
  EXPECT_TRUE(Form1->Timer1->Enabled());
  // Set directly, without a caption refresh, so the new month name can only come from the timer.
  LanguageOffset = 24;
  Form1->Calendar1->SetDate(2030, 5, 10);
  SetDosTime(16, 45, 30);
  // Runs the timer's handler at once instead of waiting five seconds.
  Form1->Timer1->Tick();
  EXPECT_EQ(Form1->SpeedButton1->Caption(), "Mai");
  EXPECT_EQ(Form1->SpeedButton2->Caption(), "2030");
  EXPECT_EQ(Form1->Button2->Caption(), "4:45:30 pm");
}

TEST_F(CalendarTest, TimerKeepsRewritingWhileAModalDialogIsOpen) {
  // A short interval lets several ticks fall into the time the box is open.
  Form1->Timer1->setInterval(20);
  std::string clockSeen, yearSeen;
  AnswerNextModal([&](QWidget* dialog) {
    // While the box is open, the clock moves on and the calendar shows
    // another month; the timer alone must bring the captions along.
    SetDosTime(9, 30, 0);
    // Changed while the dialog is open, so captions written before it cannot satisfy the checks.
    Form1->Calendar1->SetDate(2031, 8, 1);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    // The function is held by a shared pointer because it schedules itself again and must outlive
    // the callback that creates it.
    auto check = std::make_shared<std::function<void()>>();
    *check = [&, dialog, waited, check] {
      // Ends on the expected clock text or after three seconds, so a timer that stands still gives
      // a failed comparison and not a test that hangs.
      if (Form1->Button2->Caption() == "9:30:00 am" || waited->elapsed() > 3000) {
        // The captions are copied before the box is closed; read later, they could come from a
        // tick after the dialog.
        clockSeen = Form1->Button2->Caption();
        yearSeen = Form1->SpeedButton2->Caption();
        AcceptMessageBox(dialog);
        *check = nullptr;
        return;
      }
      // Waiting through a timer returns to the event loop, which the form's timer needs in order
      // to fire; a blocking wait would stop both.
      QTimer::singleShot(10, [check] {
        if (*check) (*check)();
      });
    };
    (*check)();
  });
  // Returns only when the box has been accepted, so both copies are filled by the time they are
  // compared.
  MessageDlg("Waiting", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
  EXPECT_EQ(clockSeen, "9:30:00 am");
  EXPECT_EQ(yearSeen, "2031");
  EXPECT_EQ(Form1->SpeedButton1->Caption(), "August");
}

}  // namespace
