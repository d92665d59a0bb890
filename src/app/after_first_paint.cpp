/*
 * Runs an action once, from the event loop, after a window's first paint event.
 */
#include "app/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* window, std::function<void()> action)
      : QObject(window), action_(std::move(action)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // The filter runs before the window paints, so the zero timer puts the action off until
      // control is back in the event loop. A window destroyed earlier cancels it.
      QTimer::singleShot(0, parent(), std::move(action_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> action) {
  new FirstPaintWatch(window, std::move(action));
}
