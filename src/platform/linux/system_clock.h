#pragma once
// The system clock: reading the moment in local time, and setting it from
// a UTC or a local moment.
//
// The clock is set the way Linux desktops set it: through systemd-timedated
// on the system bus (interactively, so the desktop may ask for
// authorisation) where the service answers, else with clock_settime. Tests
// install a fake with ScopedSystemClock, so that nothing they do touches the
// real clock.
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/rtl/backend_slot.h"

namespace host {

// A moment as the local wall clock shows it.
struct LocalClockReading {
  std::tm local{};       // broken down in the local time zone
  long nanoseconds = 0;  // into the second
};

// The system's answer to a new clock moment: empty when it took it, else
// why not, in the user's terms.
using ClockRefusalText = std::string;

class SystemClock {
 public:
  virtual ~SystemClock() = default;
  virtual LocalClockReading Now() = 0;
  // Sets the clock to a moment in microseconds since the epoch (UTC).
  virtual ClockRefusalText Set(int64_t microsecondsUtc) = 0;
  // Sets the clock to a moment as the local wall clock shows it, plus
  // microseconds into its second: the local time zone turns it into UTC
  // (and decides whether daylight saving time applies), then Set sets it.
  ClockRefusalText SetLocal(const std::tm& local, int64_t microsecondsIntoSecond);
};

// The clock in use: the system's unless a ScopedSystemClock is active.
SystemClock& CurrentSystemClock();

// The machine's own clock, whatever is installed. Only a test that reads the
// real clock on purpose (and never sets it) asks for it.
SystemClock& MachineSystemClock();

// Installs another clock for the guard's lifetime (tests).
class ScopedSystemClock : public platform::ScopedBackend<SystemClock> {
 public:
  using ScopedBackend::ScopedBackend;
};

// The user's terms for a refusal by timedated (a D-Bus error) and by
// clock_settime (an errno value).
ClockRefusalText TimeServiceRefusal(const std::string& errorName, const std::string& message);
ClockRefusalText ClockSettimeRefusal(int error);

}  // namespace host
