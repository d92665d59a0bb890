// What the main window paints again after the activation: only the controls
// whose content changed.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <set>
#include <string>

#include "support/main_window_fixture.h"

namespace {

// Names the controls of the main window that receive a paint event.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* form) : form_(form) {
    for (QWidget* child : form->findChildren<QWidget*>()) child->installEventFilter(this);
  }

  // The controls painted by the events waiting now.
  std::set<std::string> PaintedBy(const std::function<void()>& action) {
    QApplication::processEvents();
    painted_.clear();
    action();
    QApplication::processEvents();
    return painted_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched != form_ && !watched->objectName().isEmpty())
      painted_.insert(watched->objectName().toStdString());
    return false;
  }

 private:
  QWidget* form_;
  std::set<std::string> painted_;
};

class RepaintTest : public MainWindowTest {
 protected:
  void SetUp() override { StartUp(); }
};

TEST_F(RepaintTest, ATimerTickRepaintsOnlyTheCaptionsThatChanged) {
  PaintRecorder recorder(Form1->Widget());
  // The clock has not moved: the tick writes the same three captions.
  EXPECT_EQ(recorder.PaintedBy([] { Form1->Timer1Timer(Form1->Timer1); }), std::set<std::string>{});

  // Five seconds on, only the clock caption changes: what is painted again
  // is the clock button and the edges of the controls it overlaps.
  dos.SimulateClock({2026, 12, 22, 15, 7, 14, 0});
  const std::set<std::string> painted =
      recorder.PaintedBy([] { Form1->Timer1Timer(Form1->Timer1); });
  EXPECT_TRUE(painted.count("Button2"));
  const QRect clock = Form1->Button2->Widget()->geometry();
  for (const std::string& name : painted) {
    auto* control = Form1->Widget()->findChild<QWidget*>(QString::fromStdString(name));
    ASSERT_NE(control, nullptr);
    const QRect bounds(control->mapTo(Form1->Widget(), QPoint(0, 0)), control->size());
    EXPECT_TRUE(bounds.intersects(clock)) << name << " was painted again";
  }
}

TEST_F(RepaintTest, ComingBackToTheWindowRepaintsNothingOfItsContent) {
  PaintRecorder recorder(Form1->Widget());
  EXPECT_EQ(recorder.PaintedBy([] { Form1->HandleActivated(); }), std::set<std::string>{});
}

TEST_F(RepaintTest, ADriveClickThatChangesNothingRepaintsNothing) {
  // The first click paints the dice in the window's colour.
  Form1->ListBox1Click(Form1->ListBox1);
  PaintRecorder recorder(Form1->Widget());
  // The same drive again, with the same figures: the gauges, dice and
  // captions it writes all keep what they show.
  EXPECT_EQ(recorder.PaintedBy([] { Form1->ListBox1Click(Form1->ListBox1); }),
            std::set<std::string>{});

  // Half of the drive free now: the pie and the space caption change.
  SetDriveCFreeClusters(20000);
  const std::set<std::string> painted =
      recorder.PaintedBy([] { Form1->ListBox1Click(Form1->ListBox1); });
  EXPECT_TRUE(painted.count("Gauge4"));
  EXPECT_TRUE(painted.count("Label7"));
  EXPECT_FALSE(painted.count("Gauge1") || painted.count("MhDice1"));
}

}  // namespace
