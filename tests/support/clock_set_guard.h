#pragma once
// The clock every test runs with unless it installs a fake of its own: it
// reads the machine's clock, and a set fails the test and is refused, so no
// test can change the machine's time, even when run as root.
#include <gtest/gtest.h>

#include "platform/linux/system_clock.h"

class ClockSetGuard : public host::SystemClock {
 public:
  host::LocalClockReading Now() override { return host::MachineSystemClock().Now(); }
  host::ClockRefusalText Set(int64_t microsecondsUtc) override {
    ADD_FAILURE() << "a test tried to set the machine's clock (to " << microsecondsUtc
                  << " us since the epoch); install a FakeSystemClock";
    return "tests may not set the machine's clock";
  }
};
