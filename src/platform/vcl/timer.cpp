/*
 * Drives a QTimer: each change of interval or enabled state goes through Update, and each timeout
 * runs OnTimer under Application->Guard.
 */
#include "platform/vcl/timer.h"

#include "platform/vcl/application.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  timer_.setTimerType(Qt::CoarseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  Update();
}

void TTimer::setInterval(int ms) {
  interval_ = ms;
  Update();
}

void TTimer::setEnabled(bool on) {
  enabled_ = on;
  Update();
}

void TTimer::Tick() {
  if (OnTimer) Application->Guard([&] { OnTimer(this); });
}

void TTimer::Update() {
  // Starting a running timer begins its interval afresh, so even setting the same interval delays
  // the next tick.
  if (enabled_ && interval_ > 0)
    timer_.start(interval_);
  else
    timer_.stop();
}
