// The Time Set dialog opened from the clock button on a scripted machine:
// what each opening shows, what OK writes to the DOS clock, and what Cancel,
// Esc and the close button leave alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/fake_process_environment.h"
#include "support/main_window_fixture.h"
#include "support/modal_answer.h"
#include "timeset/clock_format.h"
#include "timeset/timeset.h"
#include "timeset/window_input.h"

namespace {

using window_input::Click;
using window_input::PressKey;
using window_input::Type;

// The button's Click returns only once the modal dialog has closed, so a test hands its steps over
// as a callback, copies out what it wants to see and checks it after the helper returns. The
// dialog object outlives its closing, which is why ModalResult and the boxes can still be read
// then.
class TimeDialogTest : public MainWindowTest {
 protected:
  void SetUp() override { StartUp(); }

  // Clicks the clock button; `act` runs on the open dialog once its
  // activation has filled it, and is expected to close it. A message box
  // that comes up meanwhile is closed and reported as a failure, or kept in
  // `messages` when the test expects one.
  void OpenFromClockButton(const std::function<void()>& act,
                           std::vector<std::string>* messages = nullptr) {
    QTimer messageWatch;
    // The timer fires inside the event loops of the dialog and of the message box, so it can close
    // a box that would otherwise hold the test up for good. A null `messages` means that no box is
    // expected.
    QObject::connect(&messageWatch, &QTimer::timeout, [messages] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (messages)
          messages->push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        else
          ADD_FAILURE() << "message box: " << box->text().toStdString();
        AcceptMessageBox(box);
      }
    });
    messageWatch.start(20);
    // Set up before the Click below, which blocks. Values entered before the activation would be
    // overwritten when it fills the boxes.
    AnswerNextModal([act](QWidget*) {
      WaitUntilActive(TimeDialog);
      act();
      // Hiding a dialog that `act` left open ends its modal loop, so the test fails instead of
      // hanging.
      if (TimeDialog->Widget()->isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        TimeDialog->Hide();
      }
    });
    Form1->Button2->Click();
    // Once the dialog has gone, the activation returns to the main window
    // (the offscreen platform leaves that to us).
    Form1->Widget()->activateWindow();
    WaitUntilActive(Form1);
  }

  // Opens the dialog and closes it again with Cancel.
  void OpenAndCancel(const std::function<void()>& look = [] {}) {
    OpenFromClockButton([look] {
      look();
      Click(TimeDialog->CancelBtn->Widget());
    });
  }

  // Waits for the window system's activation of `form`; activates it as the
  // window system would when that does not come.
  static void WaitUntilActive(TForm* form) {
    QElapsedTimer waited;
    waited.start();
    // Gives up after two seconds; HandleActivated then runs the activation by hand, so the dialog
    // is filled either way.
    while (!form->Active() && waited.elapsed() < 2000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!form->Active()) form->HandleActivated();
  }

  static std::vector<std::string> ListItems() {
    std::vector<std::string> items;
    for (int i = 0; i < TimeDialog->ListBox1->Items()->Count(); ++i)
      items.push_back(TimeDialog->ListBox1->Items()->Strings(i));
    return items;
  }

  // The time-setting requests (DOS function 2Dh) made so far.
  std::vector<dos::Registers> SetTimeCalls() const { return dos.Calls(0x2D); }
};

// Types into a box as the user does: click in it, clear it, type.
void TypeInto(TSpinEdit* box, const QString& text) {
  // The click gives the box the focus, without which the typed keys would go to another control.
  // Clearing the inner line edit removes the old digits, so 75 replaces what was there rather than
  // being added to it.
  Click(box->Widget());
  box->Widget()->findChild<QLineEdit*>()->clear();
  Type(box->Widget(), text);
}

TEST_F(TimeDialogTest, IsMadeAtItsFirstOpeningAndKeptForTheNext) {
  EXPECT_EQ(TimeDialog, nullptr);
  TTimeDialog* first = nullptr;
  OpenAndCancel([&] { first = TimeDialog; });
  ASSERT_NE(first, nullptr);
  // Making the dialog must not take the main form's role from Form1.
  EXPECT_EQ(Application->MainForm(), Form1);
  TTimeDialog* second = nullptr;
  OpenAndCancel([&] { second = TimeDialog; });
  EXPECT_EQ(second, first);
}

TEST_F(TimeDialogTest, EveryOpeningShowsTheTimeOfThatMoment) {
  std::string hour, minute;
  OpenAndCancel([&] {
    hour = TimeDialog->SpinEdit1->Text();
    minute = TimeDialog->SpinEdit2->Text();
  });
  EXPECT_EQ(hour, "15");
  EXPECT_EQ(minute, "7");  // 15:07:09

  dos.SimulateClock({2026, 12, 22, 10, 41, 30, 0});
  OpenAndCancel([&] {
    hour = TimeDialog->SpinEdit1->Text();
    minute = TimeDialog->SpinEdit2->Text();
  });
  EXPECT_EQ(hour, "10");
  EXPECT_EQ(minute, "41");

  // Midnight is shown as 0 in the hour box, not as the 12 of a twelve-hour clock.
  dos.SimulateClock({2026, 12, 22, 0, 0, 59, 99});
  OpenAndCancel([&] { hour = TimeDialog->SpinEdit1->Text(); });
  EXPECT_EQ(hour, "0");
}

TEST_F(TimeDialogTest, ShowsTheCurrentDirectoryReadably) {
  dos.SimulateDrives({{'C', "WINDOWS\\SYSTEM"}, {'D', ""}}, 'C');
  std::string shown;
  OpenAndCancel([&] { shown = TimeDialog->Label5->Caption(); });
  EXPECT_EQ(shown, "C:\\WINDOWS\\SYSTEM");

  dos.SimulateDrives({{'C', ""}, {'D', "CAF\xE9"}}, 'D');  // a Latin-1 byte, not UTF-8
  OpenAndCancel([&] { shown = TimeDialog->Label5->Caption(); });
  EXPECT_EQ(shown, "D:\\CAF\xEF\xBF\xBD");  // U+FFFD stands in for it
}

struct PathRow {
  const char* name;
  std::vector<std::string> environment;
  std::vector<std::string> items;
};

void PrintTo(const PathRow& row, std::ostream* out) { *out << row.name; }

class TimeDialogPathTest : public TimeDialogTest, public ::testing::WithParamInterface<PathRow> {};

TEST_P(TimeDialogPathTest, ListsThePathEntriesOneByOne) {
  // Stays in place for both openings, so the second list is built from the same path.
  ScopedFakeEnvironment environment(GetParam().environment);
  std::vector<std::string> items;
  int selected = -1;
  OpenAndCancel([&] {
    items = ListItems();
    selected = TimeDialog->ListBox1->ItemIndex();
  });
  EXPECT_EQ(items, GetParam().items);
  EXPECT_EQ(selected, 0);

  OpenAndCancel([&] { items = ListItems(); });
  EXPECT_EQ(items, GetParam().items) << "the list is filled afresh at every opening";
}

// Written in DOS form under a lower-case name, which the environment keeps as
// it is (an upper-case PATH is the Linux one, translated on the way in).
const std::string kLong = "C:\\" + std::string(200, 'A');

INSTANTIATE_TEST_SUITE_P(
    Paths, TimeDialogPathTest,
    ::testing::Values(
        PathRow{"TwoEntries", {"path=C:\\WINDOWS;C:\\DOS"}, {"C:\\WINDOWS", "C:\\DOS "}},
        PathRow{"TrailingSemicolon", {"path=C:\\DOS;"}, {"C:\\DOS", " "}},
        PathRow{"AdjacentSemicolons", {"path=C:\\A;;C:\\B"}, {"C:\\A", "", "C:\\B "}},
        PathRow{"SpaceBetweenSemicolons", {"path=C:\\A; ;C:\\B"}, {"C:\\A", " ", "C:\\B "}},
        PathRow{"NoPath", {"HOME=/home/user"}, {" "}},
        PathRow{"CutAt128Characters",
                {"path=C:\\DOS;" + kLong},
                {"C:\\DOS", "C:\\" + std::string(128 - 7 - 3, 'A') + " "}},
        PathRow{"NonAsciiLetters",
                {"path=C:\\Zo\xC3\xAB;C:\\Caf\xE9"},
                {"C:\\Zo\xC3\xAB", "C:\\Caf\xEF\xBF\xBD "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeDialogTest, OkHasTheFocusAtEveryOpeningAndTabFollowsTheDesign) {
  std::vector<std::string> order;
  auto focused = [] {
    // A spin box's focus sits on the line edit inside it, so a control also counts when the
    // focused widget is its descendant.
    for (TComponent* c : TimeDialog->Components()) {
      auto* control = dynamic_cast<TControl*>(c);
      if (control && (control->Widget() == QApplication::focusWidget() ||
                      control->Widget()->isAncestorOf(QApplication::focusWidget())))
        return control->Name();
    }
    return std::string("?");
  };
  OpenAndCancel([&] {
    order.push_back(focused());
    // Five Tabs visit the four other stops and come back to OK.
    for (int i = 0; i < 5; ++i) {
      PressKey(TimeDialog->Widget(), Qt::Key_Tab);
      order.push_back(focused());
    }
  });
  EXPECT_EQ(order, (std::vector<std::string>{"OKBtn", "CancelBtn", "SpinEdit1", "SpinEdit2",
                                             "ListBox1", "OKBtn"}));

  std::string first;
  // Closes the dialog with the focus in the minute box, so the next opening shows whether it is
  // moved back to OK.
  OpenFromClockButton([&] {
    first = focused();
    Click(TimeDialog->SpinEdit2->Widget());
    PressKey(TimeDialog->Widget(), Qt::Key_Escape);
  });
  EXPECT_EQ(first, "OKBtn");
  OpenAndCancel([&] { first = focused(); });
  EXPECT_EQ(first, "OKBtn") << "the focus left in a box last time does not stay";
}

// `ch` and `cl` are the registers in which DOS function 2Dh takes the hour and the minute; DH and
// DL carry seconds and hundredths.
struct SetTimeRow {
  const char* name;
  int hour, minute;
  uint8_t ch, cl;
};

void PrintTo(const SetTimeRow& row, std::ostream* out) { *out << row.name; }

class TimeDialogOkTest : public TimeDialogTest, public ::testing::WithParamInterface<SetTimeRow> {};

TEST_P(TimeDialogOkTest, OkSetsTheHourAndMinuteWithZeroSeconds) {
  const SetTimeRow& row = GetParam();
  OpenFromClockButton([&] {
    TimeDialog->SpinEdit1->setValue(row.hour);
    TimeDialog->SpinEdit2->setValue(row.minute);
    Click(TimeDialog->OKBtn->Widget());
  });
  EXPECT_EQ(TimeDialog->ModalResult(), mrOk);
  const auto calls = SetTimeCalls();
  // An ASSERT, because the lines below need calls[0] to exist. It also proves that one click sends
  // one request.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].ch(), row.ch);
  EXPECT_EQ(calls[0].cl(), row.cl);
  EXPECT_EQ(calls[0].dh(), 0);
  EXPECT_EQ(calls[0].dl(), 0);
  EXPECT_EQ(dos.clock().hour, row.ch);
  EXPECT_EQ(dos.clock().minute, row.cl);
  EXPECT_EQ(dos.clock().second, 0);
  EXPECT_EQ(Form1->Button2->Caption(), ClockText()) << "the caption shows the new time";
}

INSTANTIATE_TEST_SUITE_P(Times, TimeDialogOkTest,
                         ::testing::Values(SetTimeRow{"SevenOhFive", 7, 5, 7, 5},
                                           SetTimeRow{"LastMinuteOfTheDay", 23, 59, 23, 59},
                                           SetTimeRow{"Midnight", 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypedRow {
  const char* name;
  // A pointer to member, because the rows are built while no dialog exists; the test applies it to
  // TimeDialog once that is open.
  TSpinEdit* TTimeDialog::*box;
  const char* typed;
  uint8_t ch, cl;
};

void PrintTo(const TypedRow& row, std::ostream* out) { *out << row.name; }

class TimeDialogEnterTest : public TimeDialogTest,
                            public ::testing::WithParamInterface<TypedRow> {};

// Enter confirms while the focus stays in the box, so the spin box has no occasion to correct its
// text and the raw number goes to DOS.
TEST_P(TimeDialogEnterTest, EnterInABoxSendsTheTypedValueUnclamped) {
  const TypedRow& row = GetParam();
  OpenFromClockButton([&] {
    // Both boxes get valid values first, so the register for the box that is not typed into is
    // known as well.
    TimeDialog->SpinEdit1->setValue(7);
    TimeDialog->SpinEdit2->setValue(5);
    TypeInto(TimeDialog->*row.box, row.typed);
    PressKey(TimeDialog->Widget(), Qt::Key_Return);
  });
  EXPECT_EQ(TimeDialog->ModalResult(), mrOk);
  const auto calls = SetTimeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].ch(), row.ch);
  EXPECT_EQ(calls[0].cl(), row.cl);
  // DOS refuses the time: the clock runs on unchanged, and no message box
  // comes up (OpenFromClockButton would report one).
  EXPECT_EQ(dos.clock().hour, 15);
  EXPECT_EQ(dos.clock().minute, 7);
}

// 75 fits the byte and arrives as it is; -5 wraps to 256 - 5 = 251. The one is no valid hour and
// the other no valid minute, so the clock keeps 15:07.
INSTANTIATE_TEST_SUITE_P(
    Typed, TimeDialogEnterTest,
    ::testing::Values(TypedRow{"HourAboveTheRange", &TTimeDialog::SpinEdit1, "75", 75, 5},
                      TypedRow{"NegativeMinute", &TTimeDialog::SpinEdit2, "-5", 7, uint8_t(-5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeDialogTest, ASystemRefusalIsToldAndTheDialogClosesAsUsual) {
  for (const std::string reason : {"automatic time synchronisation is on", "not permitted"}) {
    SCOPED_TRACE(reason);
    dos.RefuseClockChanges(reason);
    // Both reasons run in one test on one fake, so the log is emptied to let each round count only
    // its own request.
    dos.ClearLog();
    std::vector<std::string> messages;
    OpenFromClockButton(
        [&] {
          TimeDialog->SpinEdit1->setValue(7);
          TimeDialog->SpinEdit2->setValue(5);
          Click(TimeDialog->OKBtn->Widget());
        },
        &messages);
    EXPECT_EQ(messages,
              std::vector<std::string>{"Error: The time was not changed: " + reason + "."});
    EXPECT_EQ(TimeDialog->ModalResult(), mrOk);
    ASSERT_EQ(SetTimeCalls().size(), 1u) << "the dialog sends what it always sends";
    EXPECT_EQ(SetTimeCalls()[0].ch(), 7);
    EXPECT_EQ(dos.clock().hour, 15) << "the clock stays as it was";
    EXPECT_EQ(dos.clock().minute, 7);
    EXPECT_EQ(Form1->Button2->Caption(), ClockText());
  }
}

TEST_F(TimeDialogTest, ClickingOkClampsTheTypedValueFirst) {
  OpenFromClockButton([&] {
    // The order matters: the hour comes second so that its box has the focus when OK is clicked.
    // The click takes the focus away, which makes the box correct 75 to 23 before OK reads it; 12
    // is in range and stays.
    TypeInto(TimeDialog->SpinEdit2, "12");
    TypeInto(TimeDialog->SpinEdit1, "75");
    Click(TimeDialog->OKBtn->Widget());
  });
  const auto calls = SetTimeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].ch(), 23);
  EXPECT_EQ(calls[0].cl(), 12);
  EXPECT_EQ(dos.clock().hour, 23);
  EXPECT_EQ(TimeDialog->SpinEdit1->Text(), "23");
}

TEST_F(TimeDialogTest, ABoxThatIsNotANumberSetsZero) {
  OpenFromClockButton([&] {
    TypeInto(TimeDialog->SpinEdit1, "-");
    PressKey(TimeDialog->Widget(), Qt::Key_Return);
  });
  const auto calls = SetTimeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].ch(), 0);
  // The minute box was not touched and still holds the 7 from 15:07:09.
  EXPECT_EQ(calls[0].cl(), 7);
}

struct LeaveRow {
  const char* name;
  // Runs on the open dialog and has to close it. It looks up TimeDialog only when called, as the
  // rows exist before the dialog does.
  std::function<void()> leave;
};

void PrintTo(const LeaveRow& row, std::ostream* out) { *out << row.name; }

class TimeDialogLeaveTest : public TimeDialogTest,
                            public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(TimeDialogLeaveTest, LeavesTheClockAloneAndRewritesTheCaption) {
  OpenFromClockButton([&] {
    // A typed hour that must be dropped, as no request to set the time may follow.
    TypeInto(TimeDialog->SpinEdit1, "9");
    // The clock moves on while the dialog is open.
    dos.SimulateClock({2026, 12, 22, 16, 0, 0, 0});
    GetParam().leave();
  });
  EXPECT_EQ(TimeDialog->ModalResult(), mrCancel);
  EXPECT_TRUE(SetTimeCalls().empty());
  EXPECT_EQ(dos.clock().hour, 16);
  EXPECT_EQ(Form1->Button2->Caption(), ClockText());
  // 16:00 is 4:00:00 on the twelve-hour clock. Searching for that part alone leaves the marker and
  // a leading zero open, and shows that the caption follows the moved clock, not the time of the
  // opening.
  EXPECT_NE(Form1->Button2->Caption().find("4:00:00"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TimeDialogLeaveTest,
    ::testing::Values(LeaveRow{"CancelButton", [] { Click(TimeDialog->CancelBtn->Widget()); }},
                      LeaveRow{"EscInABox", [] { PressKey(TimeDialog->Widget(), Qt::Key_Escape); }},
                      LeaveRow{"EscOnOk",
                               [] {
                                 // TypeInto left the focus in the hour box; moving it to OK makes
                                 // Esc start from a button.
                                 TimeDialog->OKBtn->SetFocus();
                                 PressKey(TimeDialog->Widget(), Qt::Key_Escape);
                               }},
                      LeaveRow{"CloseButton", [] { TimeDialog->Close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
