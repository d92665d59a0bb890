#pragma once
// The DOS machine answered from the running Linux system.
#include "platform/dos/dos_machine.h"

namespace dos {

class LinuxDosMachine : public DosMachine {
 public:
  void Int21(Registers& regs) override;
  void Int2F(Registers& regs) override;
  bool SimulateRealModeInterrupt(uint8_t interrupt, RealModeCallStruct& call) override;
  std::string ClockRefusal() const override;
};

// The one Linux machine of the process.
LinuxDosMachine& LinuxMachine();

}  // namespace dos
