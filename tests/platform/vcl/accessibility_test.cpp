// What the framework's controls tell assistive technology: roles, names,
// values and texts. (The events that announce a change reach no handler on
// the offscreen platform; the AT-SPI test hears them from the real program.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <string>
#include <vector>

#include "platform/vbx/die_face_widget.h"
#include "platform/vbx/needle_gauge_widget.h"
#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/calendar.h"
#include "platform/vcl/calendar_widget.h"
#include "platform/vcl/form.h"
#include "platform/vcl/gauge.h"
#include "platform/vcl/gauge_widget.h"
#include "platform/vcl/label.h"
#include "platform/vcl/radio_button.h"

namespace {

// Forms are built on the application, so it is a fixture member: it exists before a test body
// starts and outlives the forms local to that body.
class AccessibilityTest : public ::testing::Test {
 protected:
  // Qt keeps the interface in its own cache and owns it, so callers must not delete it.
  static QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }
  static std::string Text(QObject* object, QAccessible::Text t) {
    return Of(object)->text(t).toStdString();
  }

  TApplication application;
};

TEST_F(AccessibilityTest, ACaptionNamesItsControlAndTheHintDescribesIt) {
  TForm form(&application);
  auto* label = new TLabel(&form);
  auto* button = new TButton(&form);
  auto* speedButton = new TSpeedButton(&form);
  auto* radio = new TRadioButton(&form);
  // The form goes through the same checks as the controls placed on it.
  for (TControl* control : std::vector<TControl*>{label, button, speedButton, radio, &form}) {
    SCOPED_TRACE(control->Widget()->metaObject()->className());
    // The form is the parent of the others and cannot be its own.
    if (control != &form) control->setParent(&form);
    control->setHint("What it does");
    // Two captions in a row show that the name follows the latest one and is not fixed by the
    // first.
    control->setCaption("December");
    control->setCaption("January");
    EXPECT_EQ(Text(control->Widget(), QAccessible::Name), "January");
    EXPECT_EQ(Text(control->Widget(), QAccessible::Description), "What it does");
  }
}

// The name comes from the first of three sources that is not empty, and each step here removes or
// adds one source.
TEST_F(AccessibilityTest, AControlIsNamedBySetNameElseCaptionElseHintWithoutOuterBlanks) {
  TForm form(&application);
  auto* gauge = new TGauge(&form);
  gauge->setParent(&form);
  // Trailing blanks are dropped from the accessible name only.
  gauge->setHint("Disk Pie Graph   ");
  EXPECT_EQ(Text(gauge->Widget(), QAccessible::Name), "Disk Pie Graph");
  EXPECT_EQ(gauge->Widget()->toolTip(), "Disk Pie Graph   ");  // the hint stays as designed
  auto* button = new TBitBtn(&form);
  button->setParent(&form);
  button->setHint("Background Color");
  button->setAccessibleName("Pie Background Color");
  EXPECT_EQ(Text(button->Widget(), QAccessible::Name), "Pie Background Color");
  // An empty name counts as not set. This button has no caption either, so the hint takes over.
  button->setAccessibleName("");
  EXPECT_EQ(Text(button->Widget(), QAccessible::Name), "Background Color");
}

TEST_F(AccessibilityTest, AGaugeIsAProgressBarOfItsPercentage) {
  TForm form(&application);
  // Both the bar and the pie must answer alike, since the role does not depend on how the gauge is
  // drawn.
  for (TGaugeKind kind : {TGaugeKind::gkHorizontalBar, TGaugeKind::gkPie}) {
    auto* gauge = new TGauge(&form);
    gauge->setParent(&form);
    gauge->setKind(kind);
    gauge->setHint("GDI Resources");
    gauge->setProgress(45);
    QObject* widget = gauge->Widget();
    QAccessibleInterface* iface = Of(widget);
    EXPECT_EQ(iface->role(), QAccessible::ProgressBar);
    ASSERT_NE(iface->valueInterface(), nullptr);
    EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), 45);
    EXPECT_EQ(iface->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(iface->valueInterface()->maximumValue().toInt(), 100);
    EXPECT_EQ(Text(widget, QAccessible::Value), "45%");
    ASSERT_NE(iface->textInterface(), nullptr);
    // An end offset of -1 asks for everything up to the end of the text.
    EXPECT_EQ(iface->textInterface()->text(0, -1), "45%");
    // Without a caption the hint already serves as the name, and repeating it as description would
    // have it read twice.
    EXPECT_EQ(Text(widget, QAccessible::Description), "");  // not the hint again
    // The interface fetched before the change must report the new value, so it reads the widget
    // live.
    gauge->setProgress(46);
    EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), 46);
  }
}

TEST_F(AccessibilityTest, ADieIsAPictureNamedWithItsFace) {
  DieFaceWidget die;
  die.setAccessibleName("Die 1");
  die.setValue(5);
  QAccessibleInterface* iface = Of(&die);
  EXPECT_EQ(iface->role(), QAccessible::Graphic);
  // The face is appended to the name that was set, so the name alone tells the throw.
  EXPECT_EQ(Text(&die, QAccessible::Name), "Die 1, 5");
  ASSERT_NE(iface->valueInterface(), nullptr);
  EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), 5);
  EXPECT_EQ(iface->valueInterface()->minimumValue().toInt(), 1);
  EXPECT_EQ(iface->valueInterface()->maximumValue().toInt(), 6);
  // 9 is clamped to 6, and the name shows the clamped face.
  die.setValue(9);
  EXPECT_EQ(Text(&die, QAccessible::Name), "Die 1, 6");
}

TEST_F(AccessibilityTest, ANeedleGaugeIsADialOfItsReadingBetweenItsEnds) {
  NeedleGaugeWidget gauge;
  gauge.setAccessibleName("CPU speedometer");
  gauge.setMinValue(0);
  gauge.setMaxValue(200);
  // 66 lies at 33 percent of 0..200, so the text checked below must be the reading itself and not
  // a percentage.
  gauge.setValue(66);
  QAccessibleInterface* iface = Of(&gauge);
  EXPECT_EQ(iface->role(), QAccessible::Dial);
  EXPECT_EQ(Text(&gauge, QAccessible::Name), "CPU speedometer");
  EXPECT_EQ(Text(&gauge, QAccessible::Value), "66");
  EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()), "66");
  EXPECT_EQ(iface->valueInterface()->maximumValue().toInt(), 200);
}

// Puts a calendar with a known date on a form. The tests reach it through its widget and table
// interface, fetched again at each call.
class CalendarAccessibilityTest : public AccessibilityTest {
 protected:
  CalendarAccessibilityTest() {
    calendar->setParent(&form);
    calendar->SetDate(2026, 12, 25);  // a Friday; the 1st is a Tuesday
  }
  QWidget* widget() const { return calendar->Widget(); }
  QAccessibleTableInterface* table() const { return Of(widget())->tableInterface(); }
  // Sends a key press straight to the widget, which handles it before sendEvent returns. Events
  // posted meanwhile are then delivered, so the caller sees the final state.
  void Key(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget(), &event);
    QCoreApplication::sendPostedEvents();
  }

  // The form must be declared before the calendar, because members are initialized in this order
  // and the calendar's constructor takes the form.
  TForm form{&application};
  TCalendar* calendar = new TCalendar(&form);
};

TEST_F(CalendarAccessibilityTest, IsATableOfWeeksUnderTheDayNamesWithTheSelectedDay) {
  QAccessibleInterface* iface = Of(widget());
  EXPECT_EQ(iface->role(), QAccessible::Table);
  EXPECT_EQ(Text(widget(), QAccessible::Name), "Calendar, December 2026");
  EXPECT_EQ(Text(widget(), QAccessible::Description), "Friday, 25 December 2026");
  ASSERT_NE(table(), nullptr);
  // The rows are weeks only. The day names are children but no row: 7 headers and 6 * 7 day cells
  // make the 49 children.
  EXPECT_EQ(table()->rowCount(), 6);
  EXPECT_EQ(table()->columnCount(), 7);
  EXPECT_EQ(iface->childCount(), 49);
  EXPECT_EQ(iface->child(0)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(iface->child(0)->text(QAccessible::Name), "Sunday");
  EXPECT_EQ(table()->columnDescription(6), "Saturday");

  struct Cell {
    int row, column;
    const char* name;
    bool selected;
  };
  // Row 0 is the first week. The 1st is in column 2, so the 25th is 2 + 24 = 26 cells on, in row
  // 3, column 5. Cells outside the month exist but have an empty name.
  for (const Cell& c : std::vector<Cell>{{0, 0, "", false},  // before the 1st
                                         {0, 2, "1", false},
                                         {3, 5, "25", true},
                                         {4, 4, "31", false},
                                         {5, 6, "", false}}) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* cell = table()->cellAt(c.row, c.column);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(cell->state().selected, c.selected);
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    // The header cell must be the very object that the table gives as its child, not a copy.
    EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0), iface->child(c.column));
    EXPECT_EQ(cell->parent(), iface);
    // Children are numbered row by row with the headers first, so the 25th is child 7 * 4 + 5 =
    // 33.
    EXPECT_EQ(iface->indexOfChild(cell), 7 * (c.row + 1) + c.column);
  }
  ASSERT_EQ(table()->selectedCells().size(), 1);
  // Asking twice for the same cell must give the same interface.
  EXPECT_EQ(table()->selectedCells()[0], table()->cellAt(3, 5));
  EXPECT_EQ(table()->cellAt(3, 5)->text(QAccessible::Description), "Friday, 25 December 2026");

  // Turning the week renames the headers on the interface already held.
  calendar->setStartOfWeek(1);
  EXPECT_EQ(iface->child(0)->text(QAccessible::Name), "Monday");
}

TEST_F(CalendarAccessibilityTest, AKeyThatMovesTheDayMovesTheSelectedAndFocusedCell) {
  form.Show();
  // A widget has focus only in the active window, so showing and activating the form must come
  // before SetFocus.
  QApplication::setActiveWindow(form.Widget());
  calendar->SetFocus();
  ASSERT_TRUE(widget()->hasFocus());
  Key(Qt::Key_Right);
  // One day on from the 25th is the next column of the same week row.
  QAccessibleInterface* cell = table()->cellAt(3, 6);
  EXPECT_EQ(cell->text(QAccessible::Name), "26");
  EXPECT_TRUE(cell->state().selected);
  EXPECT_TRUE(cell->state().focused);
  // The old cell must lose its selection, or two days would read as selected.
  EXPECT_FALSE(table()->cellAt(3, 5)->state().selected);
  EXPECT_EQ(Text(widget(), QAccessible::Description), "Saturday, 26 December 2026");
  // A date set from code, in another month and year, renames the calendar just as a key updates
  // its description.
  calendar->SetDate(2027, 1, 1);
  EXPECT_EQ(Text(widget(), QAccessible::Name), "Calendar, January 2027");
}

TEST_F(AccessibilityTest, WindowsAreFramesDialogsAndAlerts) {
  TForm main(&application);
  main.setCaption("Kalimo");
  TForm dialog(&application);
  // The border style alone turns a form from a window into a dialog for assistive technology.
  dialog.setBorderStyle(TFormBorderStyle::bsDialog);
  EXPECT_EQ(Of(main.Widget())->role(), QAccessible::Window);
  EXPECT_EQ(Of(dialog.Widget())->role(), QAccessible::Dialog);
  // The box is never shown, as its role and texts can be queried without that. Its message is
  // given as the description.
  QMessageBox box(QMessageBox::Warning, "Warning", "Drive A: is not ready");
  EXPECT_EQ(Of(&box)->role(), QAccessible::AlertMessage);
  EXPECT_EQ(Of(&box)->text(QAccessible::Description), "Drive A: is not ready");
  // A plain widget inside a window stays a filler.
  QWidget inner(main.Widget());
  EXPECT_EQ(Of(&inner)->role(), QAccessible::Client);
}

}  // namespace
