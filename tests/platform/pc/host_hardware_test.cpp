// Read-only checks of the host backend on this machine: the flag tests and
// CPUID run on the real processor, the ports on the virtual timer.
#include "platform/pc/host_hardware.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

// "vendor_id" and "cpu family" of the first processor in /proc/cpuinfo.
std::map<std::string, std::string> CpuInfo() {
  // An unreadable file leaves the map empty, and CpuidAgreesWithTheKernel then skips.
  std::map<std::string, std::string> fields;
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  // A blank line ends the block of the first processor, so later processors cannot overwrite its
  // fields.
  while (std::getline(in, line) && !line.empty()) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    // Keys are padded before the colon. If nothing but blanks is found, npos + 1 wraps to 0 and
    // the whole key goes.
    key.erase(key.find_last_not_of(" \t") + 1);
    // The value starts after the colon and one space. The length test keeps substr from throwing
    // when nothing follows the colon.
    fields[key] = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
  }
  return fields;
}

#if defined(__x86_64__)

TEST(HostHardware, FlagTestsAnswerAsAProcessorAfterThe80486AndRestoreTheFlags) {
  pc::HostHardware& hardware = pc::HostMachine();
  // Interrupt, nested-task, alignment-check and CPUID flags.
  constexpr uint64_t kWatched = 1u << 9 | 1u << 14 | 1u << 18 | 1u << 21;
  // The mask drops the arithmetic flags, which change with ordinary instructions.
  const uint64_t before = __builtin_ia32_readeflags_u64() & kWatched;

  // An 8086 pushes SP already decremented, while an 80286 and later push the old value.
  EXPECT_FALSE(hardware.PushedStackPointerDiffers());
  EXPECT_EQ(hardware.ProbeFlags16(0xF000, 0) & 0xF000, 0);
  EXPECT_TRUE(hardware.ProbeFlags16(0, pc::kNestedTaskFlag16) & pc::kNestedTaskFlag16);
  EXPECT_TRUE(hardware.EflagsBitToggles(pc::kAlignmentCheckBit));
  EXPECT_TRUE(hardware.EflagsBitToggles(pc::kCpuidBit));

  EXPECT_EQ(__builtin_ia32_readeflags_u64() & kWatched, before);
}

TEST(HostHardware, CpuidAgreesWithTheKernel) {
  const auto info = CpuInfo();
  if (!info.count("vendor_id") || !info.count("cpu family"))
    GTEST_SKIP() << "/proc/cpuinfo names no vendor or family";
  pc::HostHardware& hardware = pc::HostMachine();

  const pc::CpuidResult leaf0 = hardware.Cpuid(0);
  char vendor[13] = {};
  // The vendor text lies in EBX, EDX, ECX, in that order, and the thirteenth byte stays zero as
  // terminator.
  std::memcpy(vendor, &leaf0.ebx, 4);
  std::memcpy(vendor + 4, &leaf0.edx, 4);
  std::memcpy(vendor + 8, &leaf0.ecx, 4);
  EXPECT_EQ(vendor, info.at("vendor_id"));

  const uint32_t eax = hardware.Cpuid(1).eax;
  unsigned family = eax >> 8 & 0xF;
  // The extended family counts only when the base field is full: eax 00800F12h gives 15 + 8 = 23.
  if (family == 0xF) family += eax >> 20 & 0xFF;
  EXPECT_EQ(std::to_string(family), info.at("cpu family"));
}

#endif

TEST(HostHardware, TimedRunsExecuteWhileTheVirtualTimerCounts) {
  pc::HostHardware& hardware = pc::HostMachine();
  hardware.OutPort(pc::kTimerControlPort, 0xB8);
  hardware.OutPort(pc::kSystemControlPort, hardware.InPort(pc::kSystemControlPort) | 1);
  // Two zero bytes, low then high, load the full count of 65536.
  hardware.OutPort(pc::kTimer2DataPort, 0);
  hardware.OutPort(pc::kTimer2DataPort, 0);
  hardware.RunDivides(20000);
  hardware.RunBitScans(20000);
  const uint8_t low = hardware.InPort(pc::kTimer2DataPort);
  const uint16_t count = static_cast<uint16_t>(low | hardware.InPort(pc::kTimer2DataPort) << 8);
  EXPECT_NE(count, 0) << "the counter did not move";
}

}  // namespace
