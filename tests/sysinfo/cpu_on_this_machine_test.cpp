// Read-only checks on the machine the tests run on: the flag tests, CPUID
// and the timer measurement on the host hardware.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>

#include "sysinfo/cpu_speed.h"
#include "sysinfo/cpu_timing.h"
#include "sysinfo/cpu_type.h"

namespace {

#if defined(__x86_64__)

// The family in bits 8-11 of CPUID's signature, from the kernel's figure
// (which adds the extended family to a family of 15); 0 when unknown.
int BaseFamilyFromKernel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("cpu family", 0) == 0)
      return std::min(std::stoi(line.substr(line.find(':') + 1)), 15);
  return 0;
}

TEST(CpuOnThisMachine, IsAProcessorWithCpuidTimedByBitScans) {
  EXPECT_EQ(CpuTimingClass(), 4);
  const int family = BaseFamilyFromKernel();
  if (family == 0) GTEST_SKIP() << "/proc/cpuinfo names no family";
  EXPECT_EQ(CpuClassCode(), family - 1);
  EXPECT_EQ(CpuTypeText(), CpuClassText(static_cast<int8_t>(family - 1)));
}

// The kernel's nominal clock rate in MHz; 0 when it names none.
double NominalMhzFromKernel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("cpu MHz", 0) == 0) return std::stod(line.substr(line.find(':') + 1));
  return 0;
}

TEST(CpuOnThisMachine, CountedSpeedIsNearTheKernelsClockRate) {
  const double nominal = NominalMhzFromKernel();
  if (nominal == 0 || !HasTimeStampCounter()) GTEST_SKIP() << "no clock rate to compare with";
  uint16_t mhz = 0, hundredths = 0;
  MeasureCpuSpeed(mhz, hundredths);
  // The time-stamp counter runs at the nominal rate; boost clocks and a
  // loaded machine move the kernel's figure, not by a factor.
  EXPECT_GT(mhz, nominal / 3);
  EXPECT_LT(mhz, nominal * 3);
}

#endif

TEST(CpuOnThisMachine, MeasuresAPlausibleSpeed) {
  uint16_t mhz = 0, hundredths = 100;
  MeasureCpuSpeed(mhz, hundredths);
  EXPECT_GE(mhz, 50);
  EXPECT_LT(hundredths, 100);
  EXPECT_TRUE(std::regex_match(CpuSpeedText(), std::regex(R"(\d+\.\d\d Mhz approx CPU speed)")));
}

}  // namespace
