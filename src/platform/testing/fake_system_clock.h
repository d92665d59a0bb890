#pragma once
// A system clock for tests: it shows a fixed local moment (Saturday, 15 June
// 2024, 12:34:56.789 unless the test sets another) and records every moment
// it is set to, in UTC (a local moment given to SetLocal too, after the
// time zone has turned it into UTC), answering with `refusal` (empty:
// taken). The real clock is never touched:
//   FakeSystemClock clock;
//   clock.refusal = "not permitted";
//   host::ScopedSystemClock use(clock);
#include <cstdint>
#include <vector>

#include "platform/linux/system_clock.h"

class FakeSystemClock : public host::SystemClock {
 public:
  FakeSystemClock() {
    now.local.tm_year = 2024 - 1900;
    now.local.tm_mon = 5;
    now.local.tm_mday = 15;
    now.local.tm_wday = 6;
    now.local.tm_hour = 12;
    now.local.tm_min = 34;
    now.local.tm_sec = 56;
    now.local.tm_isdst = -1;
    now.nanoseconds = 789'000'000;
  }

  host::LocalClockReading now;
  host::ClockRefusalText refusal;
  std::vector<int64_t> set;  // microseconds since the epoch (UTC), in order

  host::LocalClockReading Now() override { return now; }
  host::ClockRefusalText Set(int64_t microsecondsUtc) override {
    set.push_back(microsecondsUtc);
    return refusal;
  }
};
