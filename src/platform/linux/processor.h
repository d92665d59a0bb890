#pragma once
// The processor this program runs on, as a program in user mode can test
// it: the flags register, the stack-pointer push, CPUID, the time-stamp
// counter, and timed runs of one instruction. On x86-64 these are the real
// instructions (inline assembly); elsewhere the answers are those of a
// processor with CPUID and family 4, and the runs execute the nearest
// portable equivalent of the instruction.
#include <cstdint>

namespace host {

// One run is this many copies of the timed instruction in straight-line code.
inline constexpr unsigned kInstructionsPerRun = 20;

struct CpuidRegisters {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

class Processor {
 public:
  virtual ~Processor() = default;

  // Writes the 16-bit flags with clearBits cleared and setBits set, reads
  // them back and puts the original flags back; returns what was read. Meant
  // for the system bits 12-15: setting the trap flag would stop the program.
  virtual uint16_t ProbeFlags16(uint16_t clearBits, uint16_t setBits) = 0;
  // Inverts one bit of the 32-bit flags (with the stack pointer rounded down
  // for the duration, so that setting the alignment-check bit cannot fault),
  // reads it back and puts the original flags back; true when it changed.
  virtual bool EflagsBitToggles(unsigned bit) = 0;
  // Pushes the stack pointer and pops it into another register; true when
  // the popped value differs from the stack pointer.
  virtual bool PushedStackPointerDiffers() = 0;
  virtual CpuidRegisters Cpuid(uint32_t leaf) = 0;

  // `runs` back-to-back runs of kInstructionsPerRun unrolled instructions:
  // 16-bit IDIV of DX:AX = 0 by CX = 1234, or 32-bit BSF of EAX = 80000000h
  // into ECX. No run for 0.
  virtual void RunDivides(uint32_t runs) = 0;
  virtual void RunBitScans(uint32_t runs) = 0;

  // The time-stamp counter; 0 where there is none to read.
  virtual uint64_t ReadTimeStampCounter() = 0;
};

// The processor of the process.
Processor& ThisProcessor();

}  // namespace host
