// The spin edit: what Value reads, the range, the arrows, typing, leaving the
// box and Enter.
#include "platform/vcl/spin_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/form.h"

namespace {

// A form with a spin edit limited to 3 to 23 and two characters, plus a button that serves as
// another place for the focus. Events go straight to the inner line edit, so tests that don't
// depend on focus need not show the form.
class SpinEditTest : public ::testing::Test {
 protected:
  SpinEditTest() {
    spin->setName("SpinEdit1");
    spin->setParent(&form);
    spin->SetBounds(8, 8, 41, 22);
    spin->setMinValue(3);
    spin->setMaxValue(23);
    spin->setMaxLength(2);
    other->setParent(&form);
    other->SetBounds(8, 40, 75, 25);
  }

  QLineEdit* Box() const { return spin->Widget()->findChild<QLineEdit*>("Edit"); }

  // sendEvent delivers the key press before it returns, so the result can be checked on the next
  // line.
  void Key(Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(Box(), &press);
  }
  // The line edit inserts the event's text. The key code is just the character's own code, which
  // matches Qt's codes for digits and signs.
  void Type(const QString& text) {
    for (const QChar c : text) Key(Qt::Key(c.unicode()), QString(c));
  }

  // Shows the form with the focus in the box, as when the user clicked in it.
  void FocusTheBox() {
    form.Show();
    form.Widget()->activateWindow();
    QApplication::processEvents();
    // A widget has the keyboard focus only while its window is active, so this is checked before
    // the focus is moved.
    ASSERT_TRUE(form.Widget()->isActiveWindow());
    spin->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Box()->hasFocus());
  }

  // The order matters: the form is built with the application, and both controls are built with
  // the form.
  TApplication application;
  TForm form{&application};
  TSpinEdit* spin = new TSpinEdit(&form);
  TButton* other = new TButton(&form);
};

struct ValueRow {
  const char* name;
  const char* text;
  int value;
};

class SpinEditValueTest : public SpinEditTest, public ::testing::WithParamInterface<ValueRow> {};

// Reading doesn't clamp: 75 is returned although the maximum is 23. Text that is not a number
// reads as the minimum, 3, not as 0.
TEST_P(SpinEditValueTest, ValueReadsTheTextAsItStands) {
  spin->setText(GetParam().text);
  EXPECT_EQ(spin->Value(), GetParam().value);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, SpinEditValueTest,
                         ::testing::Values(ValueRow{"InRange", "15", 15},
                                           ValueRow{"AboveTheRangeIsNotClamped", "75", 75},
                                           ValueRow{"Negative", "-5", -5},
                                           ValueRow{"PlusSign", "+7", 7},
                                           ValueRow{"Blanks", " 7 ", 7},
                                           ValueRow{"EmptyIsTheMinimum", "", 3},
                                           ValueRow{"SignAloneIsTheMinimum", "-", 3},
                                           ValueRow{"TwoSignsAreTheMinimum", "+-5", 3},
                                           ValueRow{"WordsAreTheMinimum", "ab", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// With both limits at 3, the last write of -4 is kept, where the same write gave 3 under the
// limits 3 to 23.
TEST_F(SpinEditTest, WritingTheValueClampsIntoTheRange) {
  spin->setValue(99);
  EXPECT_EQ(spin->Text(), "23");
  spin->setValue(-4);
  EXPECT_EQ(spin->Text(), "3");
  spin->setValue(10);
  EXPECT_EQ(spin->Text(), "10");

  spin->setMaxValue(3);  // a range that is no range sets no limits
  spin->setValue(-4);
  EXPECT_EQ(spin->Value(), -4);
}

TEST_F(SpinEditTest, ArrowsAndArrowKeysStepWithinTheRange) {
  auto* up = spin->Widget()->findChild<QToolButton*>("Up");
  auto* down = spin->Widget()->findChild<QToolButton*>("Down");
  // Both buttons are found by object name and used through their pointers below, so a renamed one
  // must stop the test here.
  ASSERT_TRUE(up && down);
  spin->setValue(22);
  up->click();
  EXPECT_EQ(spin->Value(), 23);
  up->click();
  EXPECT_EQ(spin->Value(), 23);
  Key(Qt::Key_Down);
  EXPECT_EQ(spin->Value(), 22);

  spin->setValue(4);
  down->click();
  down->click();
  EXPECT_EQ(spin->Value(), 3);
  Key(Qt::Key_Up);
  EXPECT_EQ(spin->Value(), 4);

  spin->setText("75");  // typed out of range: the arrow brings it back in
  // One step up from 75 would be 76, which is clamped to 23.
  up->click();
  EXPECT_EQ(spin->Value(), 23);
}

TEST_F(SpinEditTest, TypingTakesDigitsAndSignsUpToMaxLength) {
  FocusTheBox();
  Box()->clear();
  // The letter is dropped without ending the input, so the 5 after it still arrives.
  Type("7a5");
  EXPECT_EQ(spin->Text(), "75");
  Type("1");
  EXPECT_EQ(spin->Text(), "75");
  EXPECT_EQ(spin->MaxLength(), 2);

  Box()->clear();
  // A sign counts towards the two characters, so "-5" fills the box.
  Type("-5");
  EXPECT_EQ(spin->Text(), "-5");
}

TEST_F(SpinEditTest, LeavingTheBoxClampsATypedValue) {
  FocusTheBox();
  Box()->clear();
  Type("75");
  // Moving the focus triggers the clamp; typing alone leaves 75 in the box.
  other->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(spin->Text(), "23");

  spin->SetFocus();
  Box()->clear();
  Type("-");  // not a number: the text stays as the user left it
  other->SetFocus();
  QApplication::processEvents();
  // Value would read 3 for this text, but that number is not written back into the box.
  EXPECT_EQ(spin->Text(), "-");
}

TEST_F(SpinEditTest, EnterPressesTheDefaultButtonWithTheValueAsTyped) {
  auto* ok = new TButton(&form);
  ok->setParent(&form);
  ok->setDefault(true);
  // Optional, so that a click that never came differs from any value read.
  std::optional<int> seen;
  ok->OnClick = [&](TObject*) { seen = spin->Value(); };
  FocusTheBox();
  ok->SetFocus();  // the default button had the focus before the box got it
  QApplication::processEvents();
  spin->SetFocus();
  Box()->clear();
  Type("75");
  Key(Qt::Key_Return);
  // Enter leaves the focus in the box, so the clamp on leaving has not run and the handler sees
  // 75, not 23.
  EXPECT_EQ(seen, 75);

  seen.reset();
  ok->setEnabled(false);  // a disabled default button is not pressed
  Key(Qt::Key_Enter);
  EXPECT_FALSE(seen);
}

TEST_F(SpinEditTest, TheHintIsTheTooltip) {
  spin->setHint("1-24 Hours");
  EXPECT_EQ(spin->Widget()->toolTip(), "1-24 Hours");
}

}  // namespace
