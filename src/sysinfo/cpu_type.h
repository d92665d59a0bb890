#pragma once
// Naming the processor. The Windows flags single out the 80286; every other
// processor is told apart by flag tests that end in CPUID's family:
//   class code 0 "8086", 2 "80386", 3 "80486" (no CPUID, or family 4),
//   4 "Pentium" (family 5), any other code "P<code>" (code = family - 1).
#include <cstdint>
#include <string>

// Runs the flag tests and CPUID on the processor in use.
int8_t CpuClassCode();

// "80286" when the Windows flags say so (the flag tests then do not run),
// otherwise the text of CpuClassCode.
std::string CpuTypeText();

// The text of a class code.
std::string CpuClassText(int8_t classCode);
