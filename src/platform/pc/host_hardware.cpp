/*
 * Forwards the hardware interface to two backends: port accesses go to the virtual timer held in
 * this object, the rest to the host's processor object. Writes and reads share that one timer, so
 * a read depends on the writes before it.
 */
#include "platform/pc/host_hardware.h"

#include "platform/linux/processor.h"

namespace pc {

// Run counts are passed on unchanged, so both sides must agree on the instructions in a run.
static_assert(kInstructionsPerRun == host::kInstructionsPerRun);

void HostHardware::OutPort(uint16_t port, uint8_t value) { timer_.Write(port, value); }

uint8_t HostHardware::InPort(uint16_t port) { return timer_.Read(port); }

uint16_t HostHardware::ProbeFlags16(uint16_t clearBits, uint16_t setBits) {
  return host::ThisProcessor().ProbeFlags16(clearBits, setBits);
}

bool HostHardware::EflagsBitToggles(unsigned bit) {
  return host::ThisProcessor().EflagsBitToggles(bit);
}

bool HostHardware::PushedStackPointerDiffers() {
  return host::ThisProcessor().PushedStackPointerDiffers();
}

CpuidResult HostHardware::Cpuid(uint32_t leaf) {
  const host::CpuidRegisters r = host::ThisProcessor().Cpuid(leaf);
  return {r.eax, r.ebx, r.ecx, r.edx};
}

void HostHardware::RunDivides(uint32_t runs) { host::ThisProcessor().RunDivides(runs); }

void HostHardware::RunBitScans(uint32_t runs) { host::ThisProcessor().RunBitScans(runs); }

uint64_t HostHardware::ReadTimeStampCounter() {
  return host::ThisProcessor().ReadTimeStampCounter();
}

HostHardware& HostMachine() {
  static HostHardware hardware;
  return hardware;
}

}  // namespace pc
