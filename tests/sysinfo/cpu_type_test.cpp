/*
 * Checks how the processor is named and put in a timing class, using a scripted fake processor and
 * fake system figures. Each test installs its fakes through scoped objects first, because
 * CpuClassCode, CpuTypeText and CpuTimingClass take no arguments and see only what is installed.
 * The table runs processors that flag tests tell apart; the two single tests take an 80286, once
 * reported by the Windows flags and once missed by them.
 */
#include "sysinfo/cpu_type.h"

#include <gtest/gtest.h>

#include "platform/pc/hardware.h"
#include "platform/testing/fake_pc_hardware.h"
#include "platform/testing/fake_system_figures.h"
#include "sysinfo/cpu_timing.h"

namespace {

struct ProcessorRow {
  const char* name;
  FakePcHardware (*make)();
  int classCode;
  const char* text;
  int timingClass;
};

FakePcHardware Family4() { return FakePcHardware::ProcessorWithCpuid(4); }
FakePcHardware Family5() { return FakePcHardware::ProcessorWithCpuid(5); }
FakePcHardware Family6() { return FakePcHardware::ProcessorWithCpuid(6); }
FakePcHardware Family15() { return FakePcHardware::ProcessorWithCpuid(15); }

// With CPUID the class code is the family less one, so family 15 gives 14 and the text "P14". The
// timing class stops rising at 4, whatever the family.
const ProcessorRow kProcessors[] = {
    {"8086", FakePcHardware::Processor8086, 0, "8086", 1},
    {"80386", FakePcHardware::Processor80386, 2, "80386", 3},
    {"80486WithoutCpuid", FakePcHardware::Processor80486WithoutCpuid, 3, "80486", 4},
    {"Family4", Family4, 3, "80486", 4},
    {"Family5", Family5, 4, "Pentium", 4},
    {"Family6", Family6, 5, "P5", 4},
    {"Family15", Family15, 14, "P14", 4},
};

class CpuTypeTest : public ::testing::TestWithParam<ProcessorRow> {
 protected:
  FakeSystemFigures system_;  // Windows flags of an 80486
  // Must stay below system_: members are built in declaration order, and this one is built from
  // it.
  host::ScopedSystemFigures useSystem_{system_};
};

TEST_P(CpuTypeTest, FlagTestsNameTheProcessorAndPickItsTimingClass) {
  FakePcHardware processor = GetParam().make();
  pc::ScopedPcHardware use(processor);
  EXPECT_EQ(CpuClassCode(), GetParam().classCode);
  EXPECT_EQ(CpuTypeText(), GetParam().text);
  EXPECT_EQ(CpuTimingClass(), GetParam().timingClass);
}

INSTANTIATE_TEST_SUITE_P(Processors, CpuTypeTest, ::testing::ValuesIn(kProcessors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CpuType, WindowsFlagsOfAn80286DecideWithoutFlagTests) {
  FakeSystemFigures system;
  system.machine = "i286";
  host::ScopedSystemFigures useSystem(system);
  // Flag tests would call this processor a 486 with CPUID.
  FakePcHardware processor = FakePcHardware::ProcessorWithCpuid(4);
  pc::ScopedPcHardware use(processor);

  EXPECT_EQ(CpuTypeText(), "80286");
  EXPECT_EQ(processor.flagTests(), 0);
  // Asked after the count is checked, so the zero above speaks for CpuTypeText alone.
  EXPECT_EQ(CpuTimingClass(), 2);
}

TEST(CpuType, An80286ThatTheFlagsMissIsTimedAsOneByItsNestedTaskFlag) {
  FakeSystemFigures system;
  host::ScopedSystemFigures useSystem(system);
  FakePcHardware processor = FakePcHardware::Processor80286();
  pc::ScopedPcHardware use(processor);
  EXPECT_EQ(CpuTimingClass(), 2);
  EXPECT_EQ(CpuTypeText(), "80386");  // the class code cannot tell it from an 80386
}

}  // namespace
