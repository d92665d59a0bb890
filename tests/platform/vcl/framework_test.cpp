// The form framework's behaviour that handlers rely on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/list_box.h"
#include "platform/vcl/radio_button.h"
#include "platform/vcl/spin_button.h"
#include "platform/vcl/timer.h"
#include "support/modal_answer.h"
#include "timeset/window_input.h"

namespace {

// Each test gets its own application object. The forms are locals of the test bodies, so they are
// destroyed before it.
class FrameworkTest : public ::testing::Test {
 protected:
  TApplication application;
};

TEST_F(FrameworkTest, HandlerExceptionIsShownAndTheProgramGoesOn) {
  TForm form(&application);
  auto* button = new TButton(&form);
  button->setParent(&form);
  bool restRan = false;
  int clicks = 0;
  button->OnClick = [&](TObject*) {
    ++clicks;
    // Only the first click throws; the second shows that the same handler still works after the
    // error.
    if (clicks == 1) throw EConvertError("'7:' is not a valid integer value");
    restRan = true;
  };
  QString shown;
  QString caption;
  // This comes before the click because Click does not return until the error box has been
  // answered.
  AnswerNextModal([&](QWidget* dialog) {
    shown = MessageBoxText(dialog);
    caption = dialog->windowTitle();
    AcceptMessageBox(dialog);
  });
  button->Click();
  EXPECT_EQ(shown, "'7:' is not a valid integer value");
  EXPECT_EQ(caption, "Error");
  // The exception abandoned the handler at the throw, although Click itself returned normally.
  EXPECT_FALSE(restRan);

  button->Click();
  EXPECT_TRUE(restRan);
}

TEST_F(FrameworkTest, ControlsFollowTheirParentsFontUntilGivenTheirOwn) {
  TForm form(&application);
  form.Font()->Assign(TFont("System", -13, clWindowText));
  auto* follower = new TLabel(&form);
  follower->setParent(&form);
  auto* own = new TLabel(&form);
  own->setParent(&form);
  // Giving a label a font of its own cuts it off from the form's font and turns ParentFont off.
  own->Font()->Assign(TFont("Arial", -16, clBlack));

  // Only the name changes, so the follower takes Arial but keeps the form's height of -13. The
  // other label was Arial already, so its height of -16 is what shows that it was left alone.
  form.Font()->setName("Arial");
  EXPECT_EQ(follower->Font()->Name(), "Arial");
  EXPECT_EQ(follower->Font()->Height(), -13);
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_EQ(own->Font()->Height(), -16);
  EXPECT_FALSE(own->ParentFont());
}

TEST_F(FrameworkTest, OnlyAMissingFaceGetsSubstitutes) {
  const QStringList faces = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
  // Reads the toolkit's substitution table, which is shared by the whole process; the test
  // therefore saves the entries first and puts them back at the end.
  const auto substitutes = [&] {
    QList<QStringList> all;
    for (const QString& face : faces) all.append(QFont::substitutes(face));
    return all;
  };
  const QList<QStringList> before = substitutes();
  // Entries from an earlier installation would otherwise be mistaken for the result of the call
  // below.
  for (const QString& face : faces) QFont::removeSubstitutions(face);

  // The predicate tells whether a face is present. It denies only Liberation Serif, so the other
  // two must end up with empty lists.
  InstallFontSubstitutions([](const QString& face) { return face != "Liberation Serif"; });
  // The toolkit keeps the names in lower case.
  EXPECT_EQ(substitutes(), (QList<QStringList>{{}, {"tinos", "dejavu serif"}, {}}));

  // A failed expectation above does not end the test, so this clean-up runs in either case. What
  // the test installed is removed before the saved entries return.
  for (int i = 0; i < faces.size(); ++i) {
    QFont::removeSubstitutions(faces[i]);
    if (!before[i].isEmpty()) QFont::insertSubstitutions(faces[i], before[i]);
  }
}

TEST_F(FrameworkTest, RadioButtonsAreExclusivePerParentAndCheckingInCodeClicks) {
  TForm form(&application);
  auto* a = new TRadioButton(&form);
  a->setParent(&form);
  auto* b = new TRadioButton(&form);
  b->setParent(&form);
  int bClicks = 0;
  b->OnClick = [&](TObject*) { ++bClicks; };
  a->setChecked(true);
  // Both buttons have the form as parent, so checking this one unchecks the other, and doing it
  // from code still fires OnClick.
  b->setChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_EQ(bClicks, 1);
  // The button is checked already, so nothing changes and no second click is reported.
  b->setChecked(true);
  EXPECT_EQ(bClicks, 1);
}

TEST_F(FrameworkTest, ListBoxClickFiresForTheUserNotForCode) {
  TForm form(&application);
  auto* list = new TListBox(&form);
  list->setParent(&form);
  for (const char* item : {"A", "B", "C"}) list->Items()->Add(item);
  int clicks = 0;
  list->OnClick = [&](TObject*) { ++clicks; };
  // Unlike checking a radio button, selecting a row from code does not fire OnClick.
  list->setItemIndex(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(list->Selected(2));
  EXPECT_EQ(list->Items()->Count(), 3);
  EXPECT_EQ(list->Items()->Strings(1), "B");
}

// The last check works by disconnecting: QObject::disconnect returns true only if the connection
// existed, so success shows that the view's own slot was still attached to its scroll bar. The
// slot is protected in Qt, hence the SIGNAL and SLOT strings.
TEST_F(FrameworkTest, ListBoxIndexScrollsTheRowIntoViewAndKeepsTheViewsScrollHandling) {
  TForm form(&application);
  auto* list = new TListBox(&form);
  list->setParent(&form);
  // At 25 pixels high with rows of 24, the list has room for about one row, so row 2 is out of
  // sight until the list scrolls.
  list->SetBounds(0, 0, 49, 25);
  list->setItemHeight(24);
  for (const char* item : {"A", "B", "C", "D"}) list->Items()->Add(item);
  form.Show();
  auto* view = static_cast<QListWidget*>(list->Widget());
  list->setItemIndex(2);
  EXPECT_GT(view->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(view->viewport()->rect().intersects(view->visualItemRect(view->item(2))));
  // The view still follows its scroll bar (hover mark, rows fetched on demand).
  EXPECT_TRUE(QObject::disconnect(view->verticalScrollBar(), SIGNAL(valueChanged(int)), view,
                                  SLOT(verticalScrollbarValueChanged(int))));
}

TEST_F(FrameworkTest, LabelCaptionSetsTextAndAccessibleName) {
  TForm form(&application);
  auto* label = new TLabel(&form);
  label->setParent(&form);
  label->setName("Label7");
  label->setCaption("Drive C");
  // The lookup goes by Qt object name, so it succeeds only if setName also named the underlying
  // widget.
  auto* widget = form.Widget()->findChild<QLabel*>("Label7");
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->text(), "Drive C");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), "Drive C");
  EXPECT_GT(label->Width(), 4);
}

TEST_F(FrameworkTest, ModalFormEndsWithTheModalResultOfItsButton) {
  TForm dialog(&application);
  auto* ok = new TBitBtn(&dialog);
  ok->setParent(&dialog);
  ok->setKind(TBitBtnKind::bkOK);
  bool clicked = false;
  ok->OnClick = [&](TObject*) { clicked = true; };
  // Runs once the dialog is modal. The button's kind supplies the modal result that closes it, and
  // its OnClick handler must run as well.
  AnswerNextModal([&](QWidget*) { ok->Click(); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(dialog.Widget()->isVisible());
}

TEST_F(FrameworkTest, TimerKeepsFiringDuringAModalLoop) {
  TForm dialog(&application);
  TTimer timer(&application);
  timer.setInterval(10);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    // The timer is what closes the dialog: if ticks stopped during the modal loop, ShowModal below
    // would not return.
    if (++ticks == 3) dialog.setModalResult(mrCancel);
  };
  dialog.ShowModal();
  // At least 3, not exactly 3, because another tick may arrive before the loop has ended.
  EXPECT_GE(ticks, 3);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  TForm form(&application);
  auto* ok = new TButton(&form);
  ok->setParent(&form);
  ok->setDefault(true);
  auto* other = new TButton(&form);
  other->setParent(&form);
  int okClicks = 0, otherClicks = 0;
  ok->OnClick = [&](TObject*) { ++okClicks; };
  other->OnClick = [&](TObject*) { ++otherClicks; };
  form.Show();
  QApplication::setActiveWindow(form.Widget());
  QApplication::processEvents();

  // The focused button wins over the default one, so only the second counter moves.
  other->SetFocus();
  form.HandleEnterKey();
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(okClicks, 0);
  // The default stays the default after the focus has moved on.
  EXPECT_TRUE(ok->Default());

  // With the focus on the form itself no button holds it, and Enter falls back to the default
  // button.
  form.Widget()->setFocus();
  form.HandleEnterKey();
  EXPECT_EQ(okClicks, 1);
}

TEST_F(FrameworkTest, TheOpeningFormIsActiveAgainAfterAModalDialog) {
  TForm main(&application);
  int activations = 0;
  main.OnActivate = [&](TObject*) { ++activations; };
  main.Show();
  QApplication::processEvents();
  // Reports an activation directly, so that the form has counted as active at least once before
  // the dialog opens.
  main.HandleActivated();
  // Showing the form may have fired OnActivate already, so the final check compares with this
  // count and not with a fixed number.
  const int before = activations;
  TForm dialog(&application);
  AnswerNextModal([&](QWidget*) { dialog.setModalResult(mrOk); });
  dialog.ShowModal();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), main.Widget());
  EXPECT_EQ(activations, before + 1);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, ClickingTheCheckedRadioButtonFiresNothing) {
  TForm form(&application);
  auto* on = new TRadioButton(&form);
  on->setParent(&form);
  auto* off = new TRadioButton(&form);
  off->setParent(&form);
  // Checks the other button first, so that the first click below is a real change.
  off->setChecked(true);
  int onClicks = 0;
  on->OnClick = [&](TObject*) { ++onClicks; };
  // Clicks the Qt button itself, the way a user would, instead of going through setChecked.
  static_cast<QAbstractButton*>(on->Widget())->click();
  EXPECT_EQ(onClicks, 1);
  static_cast<QAbstractButton*>(on->Widget())->click();
  EXPECT_EQ(onClicks, 1);
  EXPECT_TRUE(on->Checked());
}

}  // namespace

namespace {

TEST_F(FrameworkTest, EscPressesTheCancelButtonOnlyWhileItIsOne) {
  TForm form(&application);
  auto* was = new TButton(&form);
  was->setParent(&form);
  auto* cancel = new TButton(&form);
  cancel->setParent(&form);
  int wasClicks = 0, cancelClicks = 0;
  was->OnClick = [&](TObject*) { ++wasClicks; };
  cancel->OnClick = [&](TObject*) { ++cancelClicks; };
  // Setting the flag and taking it back must leave this button without any claim to Esc.
  was->setCancel(true);
  was->setCancel(false);
  cancel->setCancel(true);
  // Setting the flag twice must not register the button twice: one Esc still gives exactly one
  // click.
  cancel->setCancel(true);
  form.Show();
  QApplication::setActiveWindow(form.Widget());
  QApplication::processEvents();

  window_input::PressKey(form.Widget(), Qt::Key_Escape);
  EXPECT_EQ(wasClicks, 0);
  EXPECT_EQ(cancelClicks, 1);

  // A cancel button taken away leaves nothing behind for Esc to reach.
  delete cancel;
  // With the cancel button deleted, Esc must neither reach it nor fall back on the button that
  // gave up the role.
  window_input::PressKey(form.Widget(), Qt::Key_Escape);
  EXPECT_EQ(wasClicks, 0);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, AFocusedSpinButtonStepsWithTheArrowKeys) {
  TForm form(&application);
  auto* spin = new TSpinButton(&form);
  spin->setParent(&form);
  int ups = 0, downs = 0;
  spin->OnUpClick = [&](TObject*) { ++ups; };
  spin->OnDownClick = [&](TObject*) { ++downs; };
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // The events go straight to the widget, so the form need not be shown or focused. One step up
  // against two down would expose swapped handlers.
  QApplication::sendEvent(spin->Widget(), &up);
  QApplication::sendEvent(spin->Widget(), &down);
  QApplication::sendEvent(spin->Widget(), &down);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(downs, 2);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, ClickingTheSelectedListItemClicksAgain) {
  TForm form(&application);
  auto* list = new TListBox(&form);
  list->setParent(&form);
  list->SetBounds(0, 0, 60, 80);
  for (const char* item : {"A", "B", "C"}) list->Items()->Add(item);
  // Row B is selected in advance, so neither of the clicks below changes the index; both must be
  // reported all the same.
  list->setItemIndex(1);
  form.Show();
  int clicks = 0;
  list->OnClick = [&](TObject*) { ++clicks; };
  auto* view = static_cast<QListWidget*>(list->Widget());
  // The item's rectangle is in viewport coordinates, so the events are sent to the viewport and
  // not to the list view.
  const QPoint onB = view->visualItemRect(view->item(1)).center();
  for (int i = 0; i < 2; ++i) {
    QMouseEvent press(QEvent::MouseButtonPress, onB, view->viewport()->mapToGlobal(onB),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // In a release event the set of buttons still held is empty, while the button that caused it
    // is the left one.
    QMouseEvent release(QEvent::MouseButtonRelease, onB, view->viewport()->mapToGlobal(onB),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QApplication::sendEvent(view->viewport(), &release);
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list->ItemIndex(), 1);
}

}  // namespace

namespace {

// The bounds the form has at the moment, maximised or not, in a form that can be compared with
// NormalBounds.
TRect BoundsOf(const TForm& form) {
  return Bounds(form.Left(), form.Top(), form.Width(), form.Height());
}

}  // namespace

TEST_F(FrameworkTest, AFormKeepsItsNormalBoundsThroughMaximiseAndRestore) {
  TForm form(&application);
  form.SetBounds(120, 90, 400, 300);
  // The form is maximised before it is first shown, so its normal bounds must be remembered
  // without the window ever having appeared at them.
  form.setWindowState(TWindowState::wsMaximized);
  form.Show();
  QApplication::processEvents();
  EXPECT_EQ(form.NormalBounds(), Bounds(120, 90, 400, 300));
  // Restored by the window manager, the window takes them back.
  form.Widget()->showNormal();
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(BoundsOf(form), Bounds(120, 90, 400, 300));
  // Maximised by the window manager, and restored by the program.
  form.Widget()->showMaximized();
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  // The placement taken now holds both the maximised state and the normal bounds behind it.
  const TWindowPlacement placement = form.Placement();
  EXPECT_EQ(placement.normalBounds, Bounds(120, 90, 400, 300));
  // Setting bounds on a maximised form makes it normal and replaces its normal bounds, so the
  // placement has something to bring back.
  form.SetBounds(10, 10, 200, 100);
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  form.setPlacement(placement);
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(form.NormalBounds(), Bounds(120, 90, 400, 300));
}

TEST_F(FrameworkTest, WhatIsReportedBeforeTheWindowIsOnTheScreenIsItsPlacingNotTheUsers) {
  TForm form(&application);
  form.SetBounds(120, 90, 400, 300);
  form.Show();
  // Show alone does not expose the window as long as no events are processed. The test depends on
  // this, so it stops here if it is not so.
  ASSERT_FALSE(form.Widget()->windowHandle()->isExposed());
  // As a window system reports the window before it has told the frame's
  // size: the client area's place.
  form.HandleWindowMoved(121, 110);
  // Taken as the user's doing, these reports would shift the form by 1 and 20 pixels and make it
  // 20 lower.
  form.HandleWindowResized(400, 280);
  EXPECT_EQ(form.NormalBounds(), Bounds(120, 90, 400, 300));
  EXPECT_EQ(form.BoundsToKeep(), Bounds(120, 90, 400, 300));
  // Lets the window reach the screen, after which the same kind of report counts as a change of
  // the normal bounds.
  QApplication::processEvents();
  ASSERT_TRUE(form.Widget()->windowHandle()->isExposed());
  // Once it is on the screen, a move or resize is the user's.
  form.Widget()->move(300, 200);
  form.Widget()->resize(500, 350);
  QApplication::processEvents();
  EXPECT_EQ(form.NormalBounds(), Bounds(300, 200, 500, 350));
  EXPECT_EQ(form.BoundsToKeep(), Bounds(300, 200, 500, 350));
}

TEST_F(FrameworkTest, AMaximiseReportedBeforeItsStateLeavesTheNormalBounds) {
  TForm form(&application);
  form.SetBounds(120, 90, 400, 300);
  form.Show();
  QApplication::processEvents();
  // As some window managers tell a maximise: the screen's work area first,
  // then the state.
  const QRect area = form.Widget()->screen()->availableGeometry();
  const QMargins frame = form.Widget()->windowHandle()->frameMargins();
  // The handlers work with the client area, so the frame is taken off the size here and added to
  // the position in the next call.
  form.HandleWindowResized(area.width() - frame.left() - frame.right(),
                           area.height() - frame.top() - frame.bottom());
  form.HandleWindowMoved(area.left() + frame.left(), area.top() + frame.top());
  // Confirms the starting point: the reports were first taken as an ordinary move, and only the
  // maximise that follows can undo them.
  ASSERT_EQ(form.NormalBounds().Left, area.left());
  form.Widget()->showMaximized();
  QApplication::processEvents();
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(form.NormalBounds(), Bounds(120, 90, 400, 300));
  // A window as large as the work area that stays normal keeps that size.
  form.setWindowState(TWindowState::wsNormal);
  // The same size without a maximise after it is an ordinary resize, so the normal size follows
  // while the position stays at 120, 90.
  form.Widget()->resize(area.size());
  QApplication::processEvents();
  EXPECT_EQ(form.NormalBounds(), Bounds(120, 90, area.width(), area.height()));
}

TEST_F(FrameworkTest, AMinimisedWindowKeepsTheBoundsOfTheStateItComesBackIn) {
  TForm form(&application);
  form.SetBounds(120, 90, 400, 300);
  form.Show();
  QApplication::processEvents();
  form.Widget()->showMinimized();
  QApplication::processEvents();
  ASSERT_EQ(form.WindowState(), TWindowState::wsMinimized);
  // The window was normal before it was minimised, so the bounds to keep are the normal ones.
  EXPECT_EQ(form.BoundsToKeep(), Bounds(120, 90, 400, 300));
  form.Widget()->showMaximized();
  QApplication::processEvents();
  // Measured instead of written out, because the maximised size depends on the screen.
  const TRect maximised = BoundsOf(form);
  EXPECT_EQ(form.BoundsToKeep(), maximised);
  form.Widget()->showMinimized();
  QApplication::processEvents();
  // This time the window was minimised from the maximised state, so those bounds are kept and not
  // the normal 400 by 300.
  EXPECT_EQ(form.BoundsToKeep(), maximised);
}
