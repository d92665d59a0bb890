#pragma once
// The PC hardware the processor measurement talks to: the I/O ports of the
// interval timer's channel 2 and its gate, the processor's flags register,
// the stack-pointer push test, CPUID, the interrupt flag, and the timed runs
// of one instruction.
//
// The host backend answers the ports from a virtual 8254 that counts in real
// time and runs the flag tests and timed instructions on the processor
// itself; tests install a scripted fake with ScopedPcHardware. Callers never
// know which one is in use.
#include <cstdint>

#include "platform/rtl/backend_slot.h"

namespace pc {

inline constexpr uint16_t kTimer2DataPort = 0x42;
inline constexpr uint16_t kTimerControlPort = 0x43;
inline constexpr uint16_t kSystemControlPort = 0x61;  // bit 0: gate of timer channel 2

inline constexpr uint16_t kNestedTaskFlag16 = 0x4000;  // bit 14
inline constexpr unsigned kAlignmentCheckBit = 18;     // EFLAGS.AC
inline constexpr unsigned kCpuidBit = 21;              // EFLAGS.ID

// One run is this many copies of the timed instruction in straight-line code.
inline constexpr unsigned kInstructionsPerRun = 20;

struct CpuidResult {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

class Hardware {
 public:
  virtual ~Hardware() = default;

  virtual void OutPort(uint16_t port, uint8_t value) = 0;
  virtual uint8_t InPort(uint16_t port) = 0;

  // Writes the 16-bit flags with clearBits cleared and setBits set, reads
  // them back and puts the original flags back; returns what was read. Meant
  // for the system bits 12-15: setting the trap flag would stop the program.
  virtual uint16_t ProbeFlags16(uint16_t clearBits, uint16_t setBits) = 0;
  // Inverts one bit of the 32-bit flags (with the stack pointer rounded down
  // for the duration, so that setting the alignment-check bit cannot fault),
  // reads it back and puts the original flags back; true when it changed.
  virtual bool EflagsBitToggles(unsigned bit) = 0;
  // Pushes the stack pointer and pops it into another register; true when
  // the popped value differs from the stack pointer (the 8086 pushes the
  // already decremented value).
  virtual bool PushedStackPointerDiffers() = 0;
  virtual CpuidResult Cpuid(uint32_t leaf) = 0;

  virtual void DisableInterrupts() = 0;
  virtual void EnableInterrupts() = 0;

  // `runs` back-to-back runs of kInstructionsPerRun unrolled instructions
  // (at least one run): 16-bit IDIV of DX:AX = 0 by CX = 1234, or 32-bit BSF
  // of EAX = 80000000h into ECX.
  virtual void RunDivides(uint32_t runs) = 0;
  virtual void RunBitScans(uint32_t runs) = 0;

  // The processor's time-stamp counter (processors that report one in CPUID
  // leaf 1, EDX bit 4); 0 where there is none to read.
  virtual uint64_t ReadTimeStampCounter() { return 0; }
};

inline constexpr uint32_t kCpuidTimeStampCounter = 1u << 4;  // leaf 1, EDX

// The hardware in use: the host backend unless a ScopedPcHardware is active.
Hardware& Machine();

// Installs other hardware for the guard's lifetime (tests).
class ScopedPcHardware : public platform::ScopedBackend<Hardware> {
 public:
  using ScopedBackend::ScopedBackend;
};

}  // namespace pc
