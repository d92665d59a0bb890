/*
 * Answers each interrupt as an invalid function: code 1 and the carry flag, in the registers or in
 * the real-mode call structure.
 */
#include "platform/dos/dos_machine_linux.h"

namespace dos {
namespace {

void Unsupported(Registers& regs) {
  regs.ax = 1;  // invalid function
  regs.setCarry(true);
}

}  // namespace

void LinuxDosMachine::Int21(Registers& regs) { Unsupported(regs); }

void LinuxDosMachine::Int2F(Registers& regs) { Unsupported(regs); }

bool LinuxDosMachine::SimulateRealModeInterrupt(uint8_t, RealModeCallStruct& call) {
  call.eax = 1;
  call.flags |= kCarryFlag;
  // The simulation itself succeeded; the interrupt's failure is in the structure.
  return true;
}

LinuxDosMachine& LinuxMachine() {
  static LinuxDosMachine machine;
  return machine;
}

}  // namespace dos
