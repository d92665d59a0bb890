#pragma once
// The DOS date and time (functions 2Ah, 2Bh, 2Ch, 2Dh) on the system clock,
// in local time.
//
// Setting checks DOS's rules first (years 1980-2099, real calendar dates,
// 0-23:0-59:0-59.0-99); an invalid value or a refusal by the system answers
// AL = FFh and changes nothing. The clock is set the way Linux desktops set
// it: through systemd-timedated on the system bus (interactively, so the
// desktop may ask for authorisation) where the service answers, else with
// clock_settime. Why the system refused is kept for LastClockRefusal.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/dos/dos_machine.h"

namespace dos {

void GetDate(Registers& regs);  // 2Ah
void SetDate(Registers& regs);  // 2Bh
void GetTime(Registers& regs);  // 2Ch
void SetTime(Registers& regs);  // 2Dh

// The system's answer to a new clock moment: empty when it took it, else
// why not, in the user's terms.
using ClockRefusalText = std::string;

// Sets the system clock to a moment in microseconds since the epoch (UTC).
using ClockSetter = std::function<ClockRefusalText(int64_t microsecondsUtc)>;

// The real one: timedated, else clock_settime.
ClockRefusalText SetSystemClock(int64_t microsecondsUtc);

// Why the system refused the last SetDate or SetTime whose value DOS's rules
// allow; empty after one that worked or after an invalid value.
ClockRefusalText LastClockRefusal();

// The user's terms for a refusal by timedated (a D-Bus error) and by
// clock_settime (an errno value).
ClockRefusalText TimeServiceRefusal(const std::string& errorName, const std::string& message);
ClockRefusalText ClockSettimeRefusal(int error);

// Replaces the clock setter for the guard's lifetime, so that tests of the
// Linux machine's date and time rules never touch the real clock.
class ScopedClockSetter {
 public:
  explicit ScopedClockSetter(ClockSetter setter);
  ~ScopedClockSetter();
  ScopedClockSetter(const ScopedClockSetter&) = delete;
  ScopedClockSetter& operator=(const ScopedClockSetter&) = delete;

 private:
  ClockSetter previous_;
};

}  // namespace dos
