#pragma once
// The PC hardware as a Linux program in user mode can have it: the timer
// ports go to a virtual 8254 that counts in real time, the flag tests, CPUID
// and the timed instructions run on the processor itself (host::Processor),
// and the interrupt flag cannot be changed (disabling and enabling
// interrupts do nothing).
#include "platform/pc/hardware.h"
#include "platform/pc/virtual_timer.h"

namespace pc {

class HostHardware : public Hardware {
 public:
  void OutPort(uint16_t port, uint8_t value) override;
  uint8_t InPort(uint16_t port) override;

  uint16_t ProbeFlags16(uint16_t clearBits, uint16_t setBits) override;
  bool EflagsBitToggles(unsigned bit) override;
  bool PushedStackPointerDiffers() override;
  CpuidResult Cpuid(uint32_t leaf) override;

  void DisableInterrupts() override {}
  void EnableInterrupts() override {}

  void RunDivides(uint32_t runs) override;
  void RunBitScans(uint32_t runs) override;
  uint64_t ReadTimeStampCounter() override;

 private:
  VirtualTimer timer_;
};

// The one host hardware of the process.
HostHardware& HostMachine();

}  // namespace pc
