#pragma once
// A register set for a DOS request in a test.
#include <cstdint>

#include "platform/dos/dos_machine.h"

namespace testing_support {

inline dos::Registers Regs(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  dos::Registers regs;
  regs.ax = ax;
  regs.bx = bx;
  regs.cx = cx;
  regs.dx = dx;
  return regs;
}

}  // namespace testing_support
