#pragma once
// Runs the event loop until `condition` holds or `milliseconds` have passed;
// whether it holds.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace testing_support {

inline bool ProcessEventsUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
  QDeadlineTimer deadline(milliseconds);
  while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents();
  return condition();
}

}  // namespace testing_support
