#pragma once
// TTimer: fires OnTimer every Interval milliseconds while enabled, also
// while a modal dialog runs its loop.
#include <QTimer>

#include "platform/vcl/component.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);

  int Interval() const { return interval_; }
  void setInterval(int ms);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);

  TNotifyEvent OnTimer;
  // What one tick runs; tests call it to fire the timer at once.
  void Tick();

 private:
  void Update();

  QTimer timer_;
  int interval_ = 1000;
  bool enabled_ = true;
};
