/*
 * Answers DOS interrupts 21h and 2Fh from the running host, dispatching on AH or on the whole of
 * AX to handlers that change the register set in place. A real-mode call is copied into such a
 * register set, takes the same dispatch and is copied back. Function numbers the dispatch does not
 * know come back as an invalid function with carry set.
 */
#include "platform/dos/host_dos_machine.h"

#include <algorithm>
#include <atomic>

#include "platform/dos/block_device_ioctl.h"
#include "platform/dos/current_drive.h"
#include "platform/dos/dos_clock.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/free_space_call.h"
#include "platform/linux/system_figures.h"

namespace dos {
namespace {

// DOS keeps these two flags for the running system; here they are the
// process's. Nothing on Linux acts on them.
std::atomic<bool> ctrlBreakFlag{false};
std::atomic<bool> verifyFlag{false};

void Unsupported(Registers& regs) {
  regs.ax = kInvalidFunction;
  regs.setCarry(true);
}

// The kernel's release "6.1.0-18-amd64" as DOS version 6.1: AL major, AH minor.
void GetVersion(Registers& regs) {
  const host::KernelVersion kernel = host::CurrentSystemFigures().Kernel();
  // Capped before narrowing to a byte: a minor number of 300 reports 255, where a bare cast would
  // give 44.
  regs.setAl(uint8_t(std::min(kernel.major, 255u)));
  regs.setAh(uint8_t(std::min(kernel.minor, 255u)));
  regs.bx = 0;  // OEM and serial: none
  regs.cx = 0;
}

void CtrlBreak(Registers& regs) {
  switch (regs.al()) {
    case 0x00:
      regs.setDl(ctrlBreakFlag ? 1 : 0);
      break;
    case 0x01:
      ctrlBreakFlag = regs.dl() != 0;
      break;
    case 0x05:
      regs.setDl(3);  // booted from C
      break;
    default:
      // An unknown subfunction is reported here by AL = FFh, not through Unsupported and its carry
      // flag.
      regs.setAl(0xFF);
  }
}

void Ioctl(Registers& regs) {
  switch (regs.al()) {
    case 0x08:
      return IsRemovableMedia(regs);
    case 0x09:
      return IsRemoteDrive(regs);
    case 0x0D:
      return GenericBlockIoctl(regs);
    default:
      return Unsupported(regs);
  }
}

// Registers of a real-mode call, with the memory its far pointer addresses
// in conventional memory.
Registers FromCall(const RealModeCallStruct& call, uint16_t pointerOffset) {
  Registers regs;
  regs.ax = uint16_t(call.eax);
  regs.bx = uint16_t(call.ebx);
  regs.cx = uint16_t(call.ecx);
  regs.dx = uint16_t(call.edx);
  regs.si = uint16_t(call.esi);
  regs.di = uint16_t(call.edi);
  regs.bp = uint16_t(call.ebp);
  regs.ds = call.ds;
  regs.es = call.es;
  regs.flags = call.flags;
  std::span<uint8_t> memory = ConventionalMemory(call.ds);
  // An offset at or past the end of the segment's memory gives an empty buffer, because subspan
  // beyond the end is undefined.
  regs.buffer =
      pointerOffset < memory.size() ? memory.subspan(pointerOffset) : std::span<uint8_t>();
  return regs;
}

void ToCall(const Registers& regs, RealModeCallStruct& call) {
  // Replaces the low half and keeps the high one: EAX 12345678h with AX = 0005h becomes 12340005h.
  auto low = [](uint32_t& reg, uint16_t value) { reg = (reg & 0xFFFF0000u) | value; };
  low(call.eax, regs.ax);
  low(call.ebx, regs.bx);
  low(call.ecx, regs.cx);
  low(call.edx, regs.dx);
  low(call.esi, regs.si);
  low(call.edi, regs.di);
  low(call.ebp, regs.bp);
  call.ds = regs.ds;
  call.es = regs.es;
  call.flags = regs.flags;
}

}  // namespace

void HostDosMachine::Int21(Registers& regs) {
  switch (regs.ah()) {
    case 0x0E:
      return SelectDrive(regs);
    case 0x19:
      return GetCurrentDrive(regs);
    case 0x2A:
      return GetDate(regs);
    case 0x2B:
      return SetDate(regs);
    case 0x2C:
      return GetTime(regs);
    case 0x2D:
      return SetTime(regs);
    case 0x2E:
      verifyFlag = regs.al() != 0;
      return;
    case 0x30:
      return GetVersion(regs);
    case 0x33:
      return CtrlBreak(regs);
    case 0x36:
      return GetDiskFreeSpace(regs);
    case 0x3B:
      return ChangeDirectory(regs);
    case 0x44:
      return Ioctl(regs);
    case 0x47:
      return GetCurrentDirectory(regs);
    case 0x54:
      // Reads back the flag that function 2Eh stored.
      regs.setAl(verifyFlag ? 1 : 0);
      return;
    default:
      return Unsupported(regs);
  }
}

void HostDosMachine::Int2F(Registers& regs) {
  // The whole of AX is compared, as AH alone (15h) would not tell the two CD-ROM checks apart.
  switch (regs.ax) {
    case 0x1500:
      return CdRomInstallCheck(regs);
    case 0x150B:
      return CdRomDriveCheck(regs);
    default:
      return Unsupported(regs);
  }
}

bool HostDosMachine::SimulateRealModeInterrupt(uint8_t interrupt, RealModeCallStruct& call) {
  // The result is true here as well: the refusal reaches the caller through AX and the carry flag,
  // not through the return value.
  if (interrupt != 0x21 && interrupt != 0x2F) {
    call.eax = (call.eax & 0xFFFF0000u) | kInvalidFunction;
    call.flags |= kCarryFlag;
    return true;
  }
  // 47h takes its buffer at DS:SI, the others at DS:DX.
  const bool usesSi = interrupt == 0x21 && ((call.eax >> 8) & 0xFF) == 0x47;
  // The cast drops the upper half of ESI or EDX, since a real-mode offset has 16 bits.
  Registers regs = FromCall(call, uint16_t(usesSi ? call.esi : call.edx));
  if (interrupt == 0x21)
    Int21(regs);
  else
    Int2F(regs);
  ToCall(regs, call);
  return true;
}

std::string HostDosMachine::ClockRefusal() const { return LastClockRefusal(); }

std::optional<DiskSpace> HostDosMachine::ExtendedDriveSpace(uint8_t drive) {
  return HostDriveSpace(drive);
}

HostDosMachine& HostMachine() {
  // Built on first use; C++ makes that initialisation happen once even when threads race to it.
  static HostDosMachine machine;
  return machine;
}

}  // namespace dos
