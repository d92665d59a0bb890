#pragma once
// The DOS date and time (functions 2Ah, 2Bh, 2Ch, 2Dh) on the system clock,
// in local time.
//
// Setting checks DOS's rules first (years 1980-2099, real calendar dates,
// 0-23:0-59:0-59.0-99); an invalid value or a refusal by the system answers
// AL = FFh and changes nothing. Why the system refused is kept for
// LastClockRefusal.
#include <string>

#include "platform/dos/dos_machine.h"

namespace dos {

void GetDate(Registers& regs);  // 2Ah
void SetDate(Registers& regs);  // 2Bh
void GetTime(Registers& regs);  // 2Ch
void SetTime(Registers& regs);  // 2Dh

// Why the system refused the last SetDate or SetTime whose value DOS's rules
// allow, in the user's terms; empty after one that worked or after an
// invalid value.
std::string LastClockRefusal();

}  // namespace dos
