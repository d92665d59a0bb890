#include "platform/vcl/paint_warm_up.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <map>

namespace {

// Counts the paint events each watched widget receives.
class PaintCounter : public QObject {
 public:
  void Watch(QWidget* widget) { widget->installEventFilter(this); }
  int PaintsOf(QObject* widget) const {
    const auto found = paints_.find(widget);
    return found == paints_.end() ? 0 : found->second;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_[watched];
    return false;
  }

 private:
  std::map<QObject*, int> paints_;
};

// The warm-up takes one step per pass of the event loop; enough passes for
// every step it could take here.
void RunEventLoopPasses() {
  for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();
}

struct Paints {
  int shown, inner, hidden;
};

// A window shown as far as its widgets know, but never handed to the window
// system: never exposed, as a window the window manager has not mapped yet.
// The paints its controls get, with or without the warm-up.
Paints PaintsOfAWindowNotOnTheScreen(bool warmUp) {
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  auto* shown = new QLabel("Shown", &window);
  auto* hidden = new QLabel("Hidden", &window);
  auto* inner = new QLabel("Inner", shown);
  QPointer<QLabel> goneBeforeItsTurn = new QLabel("Gone", &window);
  hidden->hide();
  window.resize(200, 100);
  window.show();
  PaintCounter counter;
  for (QWidget* control :
       {static_cast<QWidget*>(shown), static_cast<QWidget*>(hidden), static_cast<QWidget*>(inner)})
    counter.Watch(control);
  if (warmUp) WarmUpFirstPaint(&window);
  delete goneBeforeItsTurn;
  RunEventLoopPasses();
  return {counter.PaintsOf(shown), counter.PaintsOf(inner), counter.PaintsOf(hidden)};
}

TEST(PaintWarmUp, PaintsEachShownControlOnceMoreWhileTheWindowIsNotExposed) {
  const Paints without = PaintsOfAWindowNotOnTheScreen(false);
  const Paints with = PaintsOfAWindowNotOnTheScreen(true);
  EXPECT_EQ(with.shown, without.shown + 1);
  EXPECT_EQ(with.inner, without.inner + 1);
  EXPECT_EQ(with.hidden, 0);
}

TEST(PaintWarmUp, LeavesAnExposedWindowToItsOwnPaint) {
  QWidget window;
  auto* label = new QLabel("Label", &window);
  window.resize(200, 100);
  window.show();
  QElapsedTimer clock;
  clock.start();
  while (!window.windowHandle()->isExposed() && clock.elapsed() < 5000)
    QApplication::processEvents();
  ASSERT_TRUE(window.windowHandle()->isExposed());
  RunEventLoopPasses();
  PaintCounter counter;
  counter.Watch(label);

  WarmUpFirstPaint(&window);
  RunEventLoopPasses();

  EXPECT_EQ(counter.PaintsOf(label), 0);
}

TEST(PaintWarmUp, EndsWhenTheWindowGoesBeforeItIsDone) {
  auto* window = new QWidget;
  window->setAttribute(Qt::WA_DontShowOnScreen);
  for (int i = 0; i < 5; ++i) new QLabel("Label", window);
  window->show();
  WarmUpFirstPaint(window);
  QApplication::processEvents();
  delete window;
  RunEventLoopPasses();  // no step reaches the window that went
}

}  // namespace
