#include "sysinfo/cpu_speed.h"

#include <gtest/gtest.h>

#include "platform/pc/hardware.h"
#include "platform/testing/fake_pc_hardware.h"
#include "platform/testing/fake_system_figures.h"
#include "sysinfo/cpu_timing.h"

namespace {

using Event = FakePcHardware::Event;

// The timed runs in the log, in order.
std::vector<Event> Runs(const FakePcHardware& fake) {
  std::vector<Event> runs;
  for (const Event& e : fake.Log())
    if (e.kind == Event::kRunDivides || e.kind == Event::kRunBitScans) runs.push_back(e);
  return runs;
}

TEST(CpuRate, CyclesRunsAndTicks) {
  EXPECT_EQ(CpuRate(42, 1, 25), 42u * 20 * 119318 / 25);  // 4009084
  EXPECT_EQ(CpuRate(42, 64, 1600), CpuRate(42, 1, 25));
  EXPECT_EQ(CpuRate(165, 1, 1), 165u * 20 * 119318);
  EXPECT_EQ(CpuRate(42, 1, 0), 0u);
}

struct SpeedRow {
  const char* name;
  uint64_t rate;  // 10 Hz units
  uint16_t mhz, hundredths;
  const char* text;
  int32_t value;
};

const SpeedRow kSpeeds[] = {
    {"FortyPointNine", 4009084, 40, 9, "40.09 Mhz approx CPU speed", 40},
    {"RoundsUpIntoTheNextMegahertz", 3399600, 34, 0, "34.00 Mhz approx CPU speed", 34},
    {"ThirtyThreePointZeroFive", 3305000, 33, 5, "33.05 Mhz approx CPU speed", 33},
    {"HundredthsRoundHalfUp", 3300500, 33, 1, "33.01 Mhz approx CPU speed", 33},
    {"HundredthsBelowHalfRoundDown", 3300499, 33, 0, "33.00 Mhz approx CPU speed", 33},
    {"ValueHalfToEvenDown", 6650000, 66, 50, "66.50 Mhz approx CPU speed", 66},
    {"ValueHalfToEvenUp", 6750000, 67, 50, "67.50 Mhz approx CPU speed", 68},
    {"ValueAboveHalf", 6651000, 66, 51, "66.51 Mhz approx CPU speed", 67},
    {"NothingMeasured", 0, 0, 0, "0.00 Mhz approx CPU speed", 0},
    {"LargestThatFits", 6553599000, 65535, 99, "65535.99 Mhz approx CPU speed", 65536},
    {"BeyondSixteenBitsShowsTheLargest", 7000000000, 65535, 99, "65535.99 Mhz approx CPU speed",
     65536},
};

class CpuSpeedArithmetic : public ::testing::TestWithParam<SpeedRow> {};

TEST_P(CpuSpeedArithmetic, SplitTextAndValue) {
  const SpeedRow& row = GetParam();
  uint16_t mhz = 1, hundredths = 1;
  SplitCpuRate(row.rate, mhz, hundredths);
  EXPECT_EQ(mhz, row.mhz);
  EXPECT_EQ(hundredths, row.hundredths);
  EXPECT_EQ(CpuSpeedTextFor(mhz, hundredths), row.text);
  EXPECT_EQ(CpuSpeedValueFor(mhz, hundredths), row.value);
}

INSTANTIATE_TEST_SUITE_P(Rates, CpuSpeedArithmetic, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

class CpuSpeedMeasurement : public ::testing::Test {
 protected:
  FakeSystemFigures system_;  // Windows flags of an 80486
  host::ScopedSystemFigures useSystem_{system_};
};

TEST_F(CpuSpeedMeasurement, ATimedRunProgramsTheTimerRunsTwentyInstructionsAndReadsTheCount) {
  FakePcHardware fake = FakePcHardware::ProcessorWithCpuid(4);
  fake.port61 = 0x30;
  fake.SetTicksPerRun(25);
  pc::ScopedPcHardware use(fake);

  EXPECT_EQ(TimeBitScanRun(), 25);
  const uint16_t count = 0x10000 - 25;  // FFE7h
  const std::vector<Event> expected = {
      {Event::kDisableInterrupts},      {Event::kOut, 0x43, 0xB8},      {Event::kIn, 0x61, 0x30},
      {Event::kOut, 0x61, 0x31},  // gate on, the other bits as they were
      {Event::kOut, 0x42, 0},           {Event::kOut, 0x42, 0},         {Event::kRunBitScans, 0, 1},
      {Event::kIn, 0x42, count & 0xFF}, {Event::kIn, 0x42, count >> 8}, {Event::kEnableInterrupts},
  };
  EXPECT_EQ(fake.Log(), expected);
  EXPECT_EQ(fake.port61, 0x31);  // not put back

  fake.ClearLog();
  EXPECT_EQ(TimeDivideRun(), 25);
  EXPECT_EQ(fake.Log().at(6), (Event{Event::kRunDivides, 0, 1}));
}

struct ClassRow {
  const char* name;
  FakePcHardware (*make)();
  bool winFlags286;
  Event::Kind run;
  uint16_t ticksPerRun;
  const char* text;  // what one run's ticks give: cycles x 20 x 119318 / ticks
};

void PrintTo(const ClassRow& row, std::ostream* out) { *out << row.name; }

FakePcHardware Family6() { return FakePcHardware::ProcessorWithCpuid(6); }

const ClassRow kClasses[] = {
    {"Class1Divides165", FakePcHardware::Processor8086, false, Event::kRunDivides, 25,
     "157.50 Mhz approx CPU speed"},
    {"Class2Divides25", FakePcHardware::Processor80286, false, Event::kRunDivides, 25,
     "23.86 Mhz approx CPU speed"},
    {"Class2ByWindowsFlags", Family6, true, Event::kRunDivides, 25, "23.86 Mhz approx CPU speed"},
    {"Class3ScansBits103", FakePcHardware::Processor80386, false, Event::kRunBitScans, 25,
     "98.32 Mhz approx CPU speed"},
    {"Class4ScansBits42", Family6, false, Event::kRunBitScans, 25, "40.09 Mhz approx CPU speed"},
    // Slow runs: processors below a few megahertz, or runs held up. However
    // many ticks a run takes, up to the largest count the timer shows, the
    // figure is the one run's.
    {"Class1RunOfAThousandTicks", FakePcHardware::Processor8086, false, Event::kRunDivides, 1000,
     "3.94 Mhz approx CPU speed"},
    {"Class1RunOfJustOverASixteenthOfTheCount", FakePcHardware::Processor8086, false,
     Event::kRunDivides, 4097, "0.96 Mhz approx CPU speed"},
    {"Class1RunOfTwelveThousandTicks", FakePcHardware::Processor8086, false, Event::kRunDivides,
     12000, "0.33 Mhz approx CPU speed"},
    {"Class1RunOfTheLargestCount", FakePcHardware::Processor8086, false, Event::kRunDivides, 65535,
     "0.06 Mhz approx CPU speed"},
    {"Class2RunOfTwentyThousandTicks", FakePcHardware::Processor80286, false, Event::kRunDivides,
     20000, "0.03 Mhz approx CPU speed"},
    {"Class3RunOfFortyThousandTicks", FakePcHardware::Processor80386, false, Event::kRunBitScans,
     40000, "0.06 Mhz approx CPU speed"},
    {"Class4RunOfTheLargestCount", Family6, false, Event::kRunBitScans, 65535,
     "0.02 Mhz approx CPU speed"},
};

class CpuSpeedByClass : public ::testing::TestWithParam<ClassRow> {};

TEST_P(CpuSpeedByClass, TimesTheClasssInstructionWithItsCycles) {
  FakeSystemFigures system;
  if (GetParam().winFlags286) system.machine = "i286";
  host::ScopedSystemFigures useSystem(system);
  FakePcHardware fake = GetParam().make();
  fake.SetTicksPerRun(GetParam().ticksPerRun);
  pc::ScopedPcHardware use(fake);

  EXPECT_EQ(CpuSpeedText(), GetParam().text);
  for (const Event& run : Runs(fake)) EXPECT_EQ(run.kind, GetParam().run);
}

INSTANTIATE_TEST_SUITE_P(Classes, CpuSpeedByClass, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

// How often the timer was started.
int TimerStarts(const FakePcHardware& fake) {
  int starts = 0;
  for (const Event& e : fake.Log()) starts += e == Event{Event::kOut, 0x43, 0xB8};
  return starts;
}

TEST_F(CpuSpeedMeasurement, OneSpanOfRunsIsTimedFromTickToTick) {
  FakePcHardware fake = FakePcHardware::ProcessorWithCpuid(6);
  fake.cpuid[1].edx = pc::kCpuidTimeStampCounter;
  // A tick every 40 runs, the first after 27: the timer was started part
  // way through a tick. 47 cycles a run make 1880 cycles a tick.
  fake.SetTickScript(
      [](FakePcHardware::Run, uint32_t runs) { return static_cast<uint16_t>((runs + 13) / 40); });
  fake.timeStampCyclesPerRun = 47;
  pc::ScopedPcHardware use(fake);

  // 1880 cycles a tick x 119318 ticks per 0.1 s, with nothing of the part
  // tick before the first one: 2243.18 MHz.
  EXPECT_EQ(CpuSpeedText(), "2243.18 Mhz approx CPU speed");
  EXPECT_EQ(TimerStarts(fake), 1);
  // The count is latched for every read: once as the timer starts, then
  // after every run.
  int latches = 0, runs = 0;
  for (const Event& e : fake.Log()) {
    latches += e == Event{Event::kOut, 0x43, 0x80};
    if (e.kind == Event::kRunBitScans) runs += static_cast<int>(e.value);
  }
  EXPECT_EQ(latches, 1 + runs);
  EXPECT_EQ(runs, 27 + kMeasuredTicks * 40);
}

// The machine of OneSpanOfRunsIsTimedFromTickToTick, interrupted once for
// the time of 30 runs, at run 7180: just as the span's last tick falls.
class InterruptedOnce : public FakePcHardware {
 public:
  InterruptedOnce() : FakePcHardware(ProcessorWithCpuid(6)) {
    cpuid[1].edx = pc::kCpuidTimeStampCounter;
    timeStampCyclesPerRun = 47;
    SetTickScript(
        [this](Run, uint32_t runs) { return static_cast<uint16_t>((runs + lostRuns_ + 13) / 40); });
  }
  void RunBitScans(uint32_t runs) override {
    runs_ += runs;
    if (runs_ >= 7180) lostRuns_ = 30;
    FakePcHardware::RunBitScans(runs);
  }
  uint64_t ReadTimeStampCounter() override {
    return FakePcHardware::ReadTimeStampCounter() + lostRuns_ * timeStampCyclesPerRun;
  }

 private:
  uint32_t runs_ = 0;
  uint32_t lostRuns_ = 0;
};

TEST_F(CpuSpeedMeasurement, ATickThatFellDuringAnInterruptDoesNotEndTheSpan) {
  InterruptedOnce machine;
  pc::ScopedPcHardware use(machine);
  // Ended at the first read after the interrupt, the span would count the
  // part tick before that read: 2250.38 MHz. It ends one tick later.
  EXPECT_EQ(CpuSpeedText(), "2243.18 Mhz approx CPU speed");
}

TEST_F(CpuSpeedMeasurement, WithoutACycleCounterTheSpanCountsItsRuns) {
  FakePcHardware fake = FakePcHardware::ProcessorWithCpuid(6);
  fake.SetTicksPerRun(25);
  pc::ScopedPcHardware use(fake);

  uint16_t mhz = 0, hundredths = 0;
  MeasureCpuSpeed(mhz, hundredths);
  EXPECT_EQ(mhz, 40);
  EXPECT_EQ(hundredths, 9);
  EXPECT_EQ(TimerStarts(fake), 1);
}

TEST_F(CpuSpeedMeasurement, AProcessorFasterThanOneTickARunIsStillMeasured) {
  FakePcHardware fake = FakePcHardware::ProcessorWithCpuid(6);
  // A run takes a 32nd of a tick: one run reads as 0 ticks.
  fake.SetTickScript(
      [](FakePcHardware::Run, uint32_t runs) { return static_cast<uint16_t>(runs / 32); });
  pc::ScopedPcHardware use(fake);

  EXPECT_EQ(TimeBitScanRun(), 0);
  // 42 cycles x 20 x 119318 x 32 in 10 Hz units.
  EXPECT_EQ(CpuSpeedText(), "32072.68 Mhz approx CPU speed");
  EXPECT_EQ(CpuSpeedValue(), 32073);
}

TEST_F(CpuSpeedMeasurement, AProcessorWithATimeStampCounterIsMeasuredByItsOwnCycles) {
  FakePcHardware fake = FakePcHardware::ProcessorWithCpuid(6);
  fake.cpuid[1].edx = pc::kCpuidTimeStampCounter;
  fake.SetTicksPerRun(25);
  // 2245.78 MHz: cycles per tick of the 1.19318 MHz timer.
  fake.timeStampCyclesPerTick = 1882;
  pc::ScopedPcHardware use(fake);
  // 1882 cycles per tick x 119318 ticks per 0.1 s.
  EXPECT_EQ(CpuSpeedText(), "2245.56 Mhz approx CPU speed");
  EXPECT_EQ(CpuSpeedValue(), 2246);
}

TEST_F(CpuSpeedMeasurement, ProcessorsBeforeTheTimeStampCounterKeepTheCycleTable) {
  FakePcHardware fake = FakePcHardware::Processor80486WithoutCpuid();
  fake.SetTicksPerRun(25);
  fake.timeStampCyclesPerTick = 1882;
  pc::ScopedPcHardware use(fake);
  EXPECT_EQ(CpuSpeedText(), "40.09 Mhz approx CPU speed");
}

TEST_F(CpuSpeedMeasurement, ATimerThatNeverAdvancesGivesZeroWithoutFaulting) {
  FakePcHardware fake = FakePcHardware::ProcessorWithCpuid(6);
  pc::ScopedPcHardware use(fake);  // no ticks scripted: every run reads 0

  EXPECT_EQ(CpuSpeedText(), "0.00 Mhz approx CPU speed");
  EXPECT_EQ(CpuSpeedValue(), 0);
  EXPECT_EQ(Runs(fake).size(), 2 * kMaxStartPolls);
}

TEST_F(CpuSpeedMeasurement, EveryCallMeasuresAnew) {
  FakePcHardware fake = FakePcHardware::ProcessorWithCpuid(6);
  fake.SetTicksPerRun(25);
  pc::ScopedPcHardware use(fake);
  EXPECT_EQ(CpuSpeedText(), "40.09 Mhz approx CPU speed");
  fake.SetTicksPerRun(50);
  EXPECT_EQ(CpuSpeedText(), "20.05 Mhz approx CPU speed");
  EXPECT_EQ(CpuSpeedValue(), 20);
}

}  // namespace
