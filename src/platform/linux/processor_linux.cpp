#include "platform/linux/processor.h"

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace host {
namespace {

class LinuxProcessor : public Processor {
 public:
  uint16_t ProbeFlags16(uint16_t clearBits, uint16_t setBits) override;
  bool EflagsBitToggles(unsigned bit) override;
  bool PushedStackPointerDiffers() override;
  CpuidRegisters Cpuid(uint32_t leaf) override;
  void RunDivides(uint32_t runs) override;
  void RunBitScans(uint32_t runs) override;
  uint64_t ReadTimeStampCounter() override;
};

#if defined(__x86_64__)

// Code that pushes must first step over the 128-byte red zone below the
// stack pointer, where the compiler may keep a leaf function's locals.
#define KALIMO_ENTER_STACK "lea -128(%%rsp), %%rsp\n\t"
#define KALIMO_LEAVE_STACK "lea 128(%%rsp), %%rsp\n\t"

#define KALIMO_TIMES5(text) text text text text text
#define KALIMO_TIMES20(text) \
  KALIMO_TIMES5(text) KALIMO_TIMES5(text) KALIMO_TIMES5(text) KALIMO_TIMES5(text)

uint16_t LinuxProcessor::ProbeFlags16(uint16_t clearBits, uint16_t setBits) {
  // The low 16 bits of RFLAGS are the 16-bit flags; the quadword push keeps
  // the stack aligned.
  const uint64_t clearMask = ~static_cast<uint64_t>(clearBits);
  const uint64_t setMask = setBits;
  uint64_t readBack;
  asm volatile(KALIMO_ENTER_STACK
               "pushfq\n\t"
               "mov (%%rsp), %[read]\n\t"
               "and %[clear], %[read]\n\t"
               "or %[set], %[read]\n\t"
               "push %[read]\n\t"
               "popfq\n\t"
               "pushfq\n\t"
               "pop %[read]\n\t"
               "popfq\n\t" KALIMO_LEAVE_STACK
               : [read] "=&r"(readBack)
               : [clear] "r"(clearMask), [set] "r"(setMask)
               : "cc", "memory");
  return static_cast<uint16_t>(readBack);
}

bool LinuxProcessor::EflagsBitToggles(unsigned bit) {
  // With the alignment-check bit set, a misaligned stack access would fault
  // (Linux enables alignment checking for user mode), so the stack pointer
  // is rounded down to a multiple of 16 while the bit may be set.
  const uint64_t mask = uint64_t{1} << bit;
  uint64_t original, readBack, savedStack;
  asm volatile(KALIMO_ENTER_STACK
               "mov %%rsp, %[saved]\n\t"
               "and $-16, %%rsp\n\t"
               "pushfq\n\t"
               "mov (%%rsp), %[original]\n\t"
               "mov %[original], %[read]\n\t"
               "xor %[mask], %[read]\n\t"
               "push %[read]\n\t"
               "popfq\n\t"
               "pushfq\n\t"
               "pop %[read]\n\t"
               "popfq\n\t"
               "mov %[saved], %%rsp\n\t" KALIMO_LEAVE_STACK
               : [original] "=&r"(original), [read] "=&r"(readBack), [saved] "=&r"(savedStack)
               : [mask] "r"(mask)
               : "cc", "memory");
  return ((original ^ readBack) & mask) != 0;
}

bool LinuxProcessor::PushedStackPointerDiffers() {
  uint64_t popped, stack;
  asm volatile(KALIMO_ENTER_STACK
               "push %%rsp\n\t"
               "pop %[popped]\n\t"
               "mov %%rsp, %[stack]\n\t" KALIMO_LEAVE_STACK
               : [popped] "=&r"(popped), [stack] "=&r"(stack)
               :
               : "memory");
  return popped != stack;
}

CpuidRegisters LinuxProcessor::Cpuid(uint32_t leaf) {
  CpuidRegisters r;
  asm volatile("cpuid" : "=a"(r.eax), "=b"(r.ebx), "=c"(r.ecx), "=d"(r.edx) : "a"(leaf), "c"(0));
  return r;
}

void LinuxProcessor::RunDivides(uint32_t runs) {
  if (runs == 0) return;
  // 0 divided by 1234 leaves DX:AX = 0, so every divide sees the same
  // operands; each one waits for the result of the one before.
  asm volatile(
      "mov $1234, %%cx\n\t"
      "xor %%dx, %%dx\n\t"
      "xor %%ax, %%ax\n\t"
      "1:\n\t" KALIMO_TIMES20("idiv %%cx\n\t") "dec %[runs]\n\t"
      "jnz 1b\n\t"
      : [runs] "+r"(runs)
      :
      : "rax", "rcx", "rdx", "cc");
}

void LinuxProcessor::RunBitScans(uint32_t runs) {
  if (runs == 0) return;
  asm volatile(
      "mov $0x80000000, %%eax\n\t"
      "1:\n\t" KALIMO_TIMES20("bsf %%eax, %%ecx\n\t") "dec %[runs]\n\t"
      "jnz 1b\n\t"
      : [runs] "+r"(runs)
      :
      : "rax", "rcx", "cc");
}

uint64_t LinuxProcessor::ReadTimeStampCounter() { return __rdtsc(); }

#else

// Elsewhere there is no x86 flags register to probe: the answers are those
// of a processor with CPUID and family 4, and the timed runs execute the
// nearest portable equivalent of the instruction.

uint16_t LinuxProcessor::ProbeFlags16(uint16_t clearBits, uint16_t setBits) {
  constexpr uint16_t kFlagsAtRest = 0x0202;  // interrupts enabled, bit 1 always set
  return static_cast<uint16_t>((kFlagsAtRest & ~clearBits) | setBits);
}

bool LinuxProcessor::EflagsBitToggles(unsigned) { return true; }

bool LinuxProcessor::PushedStackPointerDiffers() { return false; }

CpuidRegisters LinuxProcessor::Cpuid(uint32_t leaf) {
  CpuidRegisters r;
  if (leaf == 1) r.eax = 0x0400;  // family 4
  return r;
}

void LinuxProcessor::RunDivides(uint32_t runs) {
  volatile int16_t divisor = 1234;
  volatile int32_t dividend = 0;
  for (uint32_t run = 0; run < runs; ++run)
    for (unsigned i = 0; i < kInstructionsPerRun; ++i) dividend = dividend / divisor;
}

void LinuxProcessor::RunBitScans(uint32_t runs) {
  volatile uint32_t value = 0x80000000u;
  volatile unsigned index = 0;
  for (uint32_t run = 0; run < runs; ++run)
    for (unsigned i = 0; i < kInstructionsPerRun; ++i) index = __builtin_ctz(value);
  (void)index;
}

uint64_t LinuxProcessor::ReadTimeStampCounter() { return 0; }

#endif

}  // namespace

Processor& ThisProcessor() {
  static LinuxProcessor processor;
  return processor;
}

}  // namespace host
