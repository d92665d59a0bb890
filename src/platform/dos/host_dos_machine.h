#pragma once
// The DOS machine answered by the host: the running system's drives, clock
// and kernel.
#include "platform/dos/dos_machine.h"

namespace dos {

class HostDosMachine : public DosMachine {
 public:
  void Int21(Registers& regs) override;
  void Int2F(Registers& regs) override;
  bool SimulateRealModeInterrupt(uint8_t interrupt, RealModeCallStruct& call) override;
  std::string ClockRefusal() const override;
  std::optional<DiskSpace> ExtendedDriveSpace(uint8_t drive) override;
};

// The one host machine of the process.
HostDosMachine& HostMachine();

}  // namespace dos
