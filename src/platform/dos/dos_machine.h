#pragma once
// The DOS machine: software interrupts 21h and 2Fh, called register by
// register as a protected-mode program calls them, and the DPMI service that
// simulates a real-mode interrupt (INT 31h, AX = 0300h).
//
// A backend answers requests with the codes, registers and block layouts DOS
// uses. The host's backend answers from the running system; tests install a
// scripted fake with ScopedDosMachine. Nothing above this layer knows which
// one is in use.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/dos/drive_space.h"
#include "platform/rtl/backend_slot.h"

namespace dos {

inline constexpr uint16_t kCarryFlag = 0x0001;

// One register set of a request, in and out. `buffer` stands for the memory
// the request's far pointer addresses (DS:DX for the IOCTL blocks, DS:SI for
// the current directory); it is empty when the request takes none.
struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, ds = 0, es = 0, flags = 0;
  std::span<uint8_t> buffer;

  uint8_t al() const { return ax & 0xFF; }
  uint8_t ah() const { return ax >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  uint8_t cl() const { return cx & 0xFF; }
  uint8_t ch() const { return cx >> 8; }
  uint8_t dl() const { return dx & 0xFF; }
  uint8_t dh() const { return dx >> 8; }
  void setAl(uint8_t v) { ax = (ax & 0xFF00) | v; }
  void setAh(uint8_t v) { ax = (ax & 0x00FF) | (v << 8); }
  void setBl(uint8_t v) { bx = (bx & 0xFF00) | v; }
  void setBh(uint8_t v) { bx = (bx & 0x00FF) | (v << 8); }
  void setCl(uint8_t v) { cx = (cx & 0xFF00) | v; }
  void setCh(uint8_t v) { cx = (cx & 0x00FF) | (v << 8); }
  void setDl(uint8_t v) { dx = (dx & 0xFF00) | v; }
  void setDh(uint8_t v) { dx = (dx & 0x00FF) | (v << 8); }
  bool carry() const { return flags & kCarryFlag; }
  void setCarry(bool on) { flags = on ? (flags | kCarryFlag) : (flags & ~kCarryFlag); }
};

// The DPMI real-mode call structure, 50 bytes, little-endian.
#pragma pack(push, 1)
struct RealModeCallStruct {
  uint32_t edi = 0, esi = 0, ebp = 0, reserved = 0, ebx = 0, edx = 0, ecx = 0, eax = 0;
  uint16_t flags = 0, es = 0, ds = 0, fs = 0, gs = 0, ip = 0, cs = 0, sp = 0, ss = 0;
};
#pragma pack(pop)
static_assert(sizeof(RealModeCallStruct) == 50);

class DosMachine {
 public:
  virtual ~DosMachine() = default;
  virtual void Int21(Registers& regs) = 0;
  virtual void Int2F(Registers& regs) = 0;
  // Simulates real-mode interrupt `interrupt` with the registers in `call`;
  // segments in it address conventional memory (ConventionalMemory below).
  // False when the DPMI host itself fails (carry set on return from INT 31h).
  virtual bool SimulateRealModeInterrupt(uint8_t interrupt, RealModeCallStruct& call) = 0;

  // Why the system refused the last date or time set (2Bh, 2Dh) that met
  // DOS's own rules, in the user's terms ("not permitted"); empty after a set
  // that worked or a value DOS refuses by itself. DOS answers such a refusal
  // with AL = FFh alone; a caller that wants to tell the user asks here.
  virtual std::string ClockRefusal() const { return {}; }

  // This machine's own extension beyond DOS, and no register call: the free
  // and total bytes of a one-based drive (0 = the current drive), 64 bits
  // wide, which function 36h cannot give for a disk beyond 2 GB. Nothing for
  // a drive that does not exist or cannot be read (no disc, a mount that does
  // not answer).
  virtual std::optional<DiskSpace> ExtendedDriveSpace(uint8_t drive) = 0;
};

// The machine in use: the host's backend unless a ScopedDosMachine is active.
DosMachine& Machine();

// Installs another machine for the guard's lifetime (tests).
class ScopedDosMachine : public platform::ScopedBackend<DosMachine> {
 public:
  using ScopedBackend::ScopedBackend;
};

// Conventional memory below 1 MB, shared by every machine: blocks handed out
// by GlobalDosAlloc and addressed by real-mode segment (the selector of a
// block is its segment). Null span for a segment that holds no block.
std::span<uint8_t> ConventionalMemory(uint16_t segment);

}  // namespace dos
