/*
 * Times how long a window takes to appear, then ends the program. A filter object, owned by the
 * window it watches, waits for an activation and then for the next paint, and queues a report that
 * prints the time and quits the event loop. Without the environment variable no filter is
 * installed.
 */
#include "platform/vcl/startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/vcl/form.h"

namespace {

class FirstPaintAfterActivation : public QObject {
 public:
  explicit FirstPaintAfterActivation(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) activated_ = true;
    if (event->type() == QEvent::Paint && activated_ && !reported_) {
      // Set before the report is queued, because more paints can arrive before it runs and would
      // print again.
      reported_ = true;
      // Report once the paint has been handled and flushed.
      QTimer::singleShot(0, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-paint %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        QCoreApplication::quit();
      });
    }
    // The base filter returns false, so the window still gets the event.
    return QObject::eventFilter(watched, event);
  }

 private:
  bool activated_ = false;
  bool reported_ = false;
};

}  // namespace

void InstallStartupProbe(QWidget* window) {
  if (!std::getenv("KALIMO_STARTUP_PROBE")) return;
  window->installEventFilter(new FirstPaintAfterActivation(window));
}

void InstallStartupProbe(TForm& mainForm) { InstallStartupProbe(mainForm.Widget()); }
