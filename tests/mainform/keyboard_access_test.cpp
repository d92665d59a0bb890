// The main window for a user of the keyboard and of a screen reader: Tab
// reaches every control that takes the focus, in the designed order; the
// focused control shows a mark; every control tells what it is.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "support/main_window_fixture.h"
#include "timeset/timeset.h"
#include "timeset/window_input.h"

namespace {

class KeyboardAccessTest : public MainWindowTest {
 protected:
  void SetUp() override { StartUp(); }

  static TControl* Named(const std::string& name) {
    for (TComponent* c : Form1->Components())
      if (c->Name() == name) return dynamic_cast<TControl*>(c);
    return nullptr;
  }

  static QAccessibleInterface* Of(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
  }
  static std::string Spoken(QWidget* widget, QAccessible::Text text) {
    return Of(widget)->text(text).toStdString();
  }

  static std::string Focused() {
    for (TComponent* c : Form1->Components()) {
      auto* control = dynamic_cast<TControl*>(c);
      if (control && control->Widget() == QApplication::focusWidget()) return control->Name();
    }
    return "?";
  }

  static int DesignIndex(const std::string& name) {
    const auto& all = Form1->Components();
    return int(
        std::find_if(all.begin(), all.end(), [&](TComponent* c) { return c->Name() == name; }) -
        all.begin());
  }
};

TEST_F(KeyboardAccessTest, TabReachesEveryControlThatTakesTheFocusInDesignOrder) {
  Form1->Calendar1->SetFocus();
  std::vector<std::string> reached;
  for (int i = 0; i < 60 && (reached.empty() || Focused() != reached.front()); ++i) {
    reached.push_back(Focused());
    window_input::PressKey(Form1->Widget(), Qt::Key_Tab);
  }
  for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                           "MhDice1", "MhDice2", "Mhgauge1", "SpinButton1", "SpinButton2"}) {
    EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;
  }
  // From the calendar on, round to it again: in the order of the design.
  const auto start = std::find(reached.begin(), reached.end(), "Calendar1");
  std::rotate(reached.begin(), start, reached.end());
  std::vector<int> order;
  for (const std::string& name : reached) order.push_back(DesignIndex(name));
  const auto wrap = std::is_sorted_until(order.begin(), order.end());
  EXPECT_TRUE(std::is_sorted(wrap, order.end())) << "one wrap-around at most";
}

TEST_F(KeyboardAccessTest, TheFocusedControlShowsAMark) {
  for (const char* name : {"MhDice1", "MhDice2", "Mhgauge1", "SpinButton1", "SpinButton2"}) {
    SCOPED_TRACE(name);
    TControl* control = Named(name);
    ASSERT_NE(control, nullptr);
    Form1->Button1->SetFocus();
    QApplication::processEvents();
    const QImage without = control->Widget()->grab().toImage();
    control->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(control->Widget()->hasFocus());
    const QImage with = control->Widget()->grab().toImage();
    // A dotted line one pixel inside the top edge: every other pixel changes.
    int changed = 0;
    for (int x = 2; x < with.width() - 2; ++x)
      changed += with.pixelColor(x, 1) != without.pixelColor(x, 1);
    EXPECT_GE(changed, (with.width() - 4) / 2 - 1);
  }
}

TEST_F(KeyboardAccessTest, EveryControlTellsAScreenReaderWhatItIs) {
  Form1->Calendar1->SetDate(2026, 12, 22);
  struct Row {
    const char* name;
    const char* accessibleName;
    const char* description;  // nullptr: a figure that depends on the machine
  };
  for (const Row& row : std::vector<Row>{
           {"Calendar1", "Calendar, December 2026", "Tuesday, 22 December 2026"},
           {"MhDice1", "Die 1, 1", ""},
           {"MhDice2", "Die 2, 1", ""},
           {"Mhgauge1", "CPU speedometer", nullptr},
           {"Gauge1", "System Graph", nullptr},
           {"Gauge4", "Disk Pie Graph", ""},
           {"BitBtn12", "Window Background Color", "Background Color"},
           {"BitBtn14", "Pie Background Color", "Background Color"},
           {"SpinButton1", "Change Month", "Change Month"},
           {"SpeedButton3", "Reset", "Start Date and Game"},
           {"Button2", Form1->Button2->Caption().c_str(), "Set Time"},
       }) {
    SCOPED_TRACE(row.name);
    TControl* control = Named(row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Spoken(control->Widget(), QAccessible::Name), row.accessibleName);
    if (row.description) {
      EXPECT_EQ(Spoken(control->Widget(), QAccessible::Description), row.description);
    }
  }
  const auto arrows = Named("SpinButton2")->Widget()->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  EXPECT_EQ(arrows[0]->accessibleName(), "Up");
  EXPECT_EQ(arrows[1]->accessibleName(), "Down");
  EXPECT_EQ(Of(Form1->Widget())->role(), QAccessible::Window);
  // The box of a spin edit, which takes its focus, has the spin edit's name.
  // (The Time Set dialog is made as at its first opening.)
  Application->CreateForm(TimeDialog);
  EXPECT_EQ(Of(TimeDialog->Widget())->role(), QAccessible::Dialog);
  EXPECT_EQ(Spoken(TimeDialog->SpinEdit1->Widget()->focusProxy(), QAccessible::Name), "1-24 Hours");
  EXPECT_EQ(Spoken(TimeDialog->SpinEdit2->Widget()->focusProxy(), QAccessible::Name),
            "Minutes 00-59");
  EXPECT_EQ(Spoken(TimeDialog->SpinEdit2->Widget(), QAccessible::Name), "Minutes 00-59");
  EXPECT_EQ(Spoken(TimeDialog->ListBox1->Widget(), QAccessible::Name), "Current Path");

  // No control is left with its bare design name, and no two that take the
  // focus share one.
  for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(TimeDialog)}) {
    std::vector<std::string> focusable;
    for (TComponent* c : form->Components()) {
      auto* control = dynamic_cast<TControl*>(c);
      if (!control) continue;
      const std::string name = Spoken(control->Widget(), QAccessible::Name);
      EXPECT_NE(name, control->Name());
      if (control->TabStop()) {
        EXPECT_NE(name, "") << control->Name();
        focusable.push_back(name);
      }
    }
    std::sort(focusable.begin(), focusable.end());
    EXPECT_EQ(std::adjacent_find(focusable.begin(), focusable.end()), focusable.end());
  }
}

}  // namespace
