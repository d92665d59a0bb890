#include "sysinfo/cpu_timing.h"

#include <algorithm>
#include <cstdint>

#include "platform/pc/hardware.h"
#include "platform/win/win_flags.h"

namespace {

enum class TimedInstruction { kDivide, kBitScan };

void Run(pc::Hardware& hardware, TimedInstruction instruction, uint32_t runs) {
  if (instruction == TimedInstruction::kDivide)
    hardware.RunDivides(runs);
  else
    hardware.RunBitScans(runs);
}

void StartTimer(pc::Hardware& hardware) {
  hardware.DisableInterrupts();
  hardware.OutPort(pc::kTimerControlPort, 0xB8);  // channel 2, LSB then MSB, mode 4, binary
  hardware.OutPort(pc::kSystemControlPort, hardware.InPort(pc::kSystemControlPort) | 0x01);
  hardware.OutPort(pc::kTimer2DataPort, 0);
  hardware.OutPort(pc::kTimer2DataPort, 0);  // count 65536: counting starts
}

uint16_t ReadCount(pc::Hardware& hardware) {
  const uint8_t low = hardware.InPort(pc::kTimer2DataPort);
  const uint8_t high = hardware.InPort(pc::kTimer2DataPort);
  return static_cast<uint16_t>(low | high << 8);
}

uint16_t ReadLatchedCount(pc::Hardware& hardware) {
  hardware.OutPort(pc::kTimerControlPort, 0x80);  // latch channel 2
  return ReadCount(hardware);
}

uint16_t TimeRun(TimedInstruction instruction) {
  pc::Hardware& hardware = pc::Machine();
  StartTimer(hardware);
  Run(hardware, instruction, 1);
  const uint16_t count = ReadCount(hardware);
  hardware.EnableInterrupts();
  return static_cast<uint16_t>(0x10000 - count);
}

// Runs batches of the instruction with the count read after each, and notes
// where the count moves: the tick lies between the latch of the read before
// and this read. With the time-stamp counter, read after every count, that
// stretch lies within the last two gaps between reads; when either is much
// longer than two reads in a row take (an interrupt, the scheduler), the
// tick is blurred.
class TickWatch {
 public:
  TickWatch(pc::Hardware& hardware, TimedInstruction instruction, bool countCycles)
      : hardware_(hardware), instruction_(instruction), countCycles_(countCycles) {
    count_ = ReadLatchedCount(hardware_);
    lastRead_ = Cycles();
  }

  // Runs until the count moves; false when it has not within maxPolls
  // reads or kMaxRuns runs.
  bool NextTick(uint32_t batch, uint32_t maxPolls) {
    for (uint32_t polls = 0; polls < maxPolls && runs_ < kMaxRuns; ++polls) {
      Run(hardware_, instruction_, batch);
      runs_ += batch;
      const uint16_t count = ReadLatchedCount(hardware_);
      const uint64_t read = Cycles();
      const uint64_t gap = read - lastRead_;
      const uint64_t gapBefore = lastGap_;
      lastRead_ = read;
      lastGap_ = gap;
      shortestGap_ = std::min(shortestGap_, gap);
      if (count == count_) continue;
      ticks_ += static_cast<uint16_t>(count_ - count);
      count_ = count;
      const uint64_t limit = 2 * shortestGap_ + kGapSlack;
      sharp_ = gap <= limit && gapBefore <= limit;
      return true;
    }
    return false;
  }

  // The runs a batch may hold so that it stays well inside the counter's
  // range: judged by the runs and ticks seen so far, all of a batch when
  // a run takes a small part of a tick, one run when it takes thousands of
  // ticks.
  uint32_t Batch(uint32_t most) const {
    if (ticks_ == 0) return most;
    const uint64_t fit = uint64_t{runs_} * kBatchTicks / ticks_;
    return static_cast<uint32_t>(std::clamp<uint64_t>(fit, 1, most));
  }

  uint16_t count() const { return count_; }
  uint64_t cycles() const { return lastRead_; }
  uint32_t runs() const { return runs_; }
  bool sharp() const { return sharp_; }

 private:
  static constexpr uint64_t kGapSlack = 100;
  // A quarter of the counter's 65536: a batch that took several times the
  // ticks its runs took so far still ends before the count wraps.
  static constexpr uint64_t kBatchTicks = 16384;

  uint64_t Cycles() { return countCycles_ ? hardware_.ReadTimeStampCounter() : 0; }

  pc::Hardware& hardware_;
  const TimedInstruction instruction_;
  const bool countCycles_;
  uint16_t count_ = 0;
  uint64_t lastRead_ = 0;
  uint64_t lastGap_ = 0;
  uint64_t shortestGap_ = UINT64_MAX;
  uint32_t runs_ = 0;
  uint64_t ticks_ = 0;  // how far the count has moved since the first read
  bool sharp_ = true;
};

TimedSpan TimeSpan(TimedInstruction instruction, uint16_t ticks, bool countCycles) {
  pc::Hardware& hardware = pc::Machine();
  // Cycles are counted from the time-stamp counter, so a single run between
  // reads keeps the ends sharp; the cycle table needs runs to outweigh the
  // reads. Runs that take many ticks are read one by one: the count is 16
  // bits wide, and a batch that let it wrap would read as a fraction of the
  // ticks it took.
  const uint32_t mostPerBatch = countCycles ? 1 : 16;
  TimedSpan span;
  StartTimer(hardware);
  TickWatch watch(hardware, instruction, countCycles);
  uint32_t blurred = 0;
  do {
    if (!watch.NextTick(1, kMaxStartPolls)) {
      hardware.EnableInterrupts();
      return span;
    }
  } while (!watch.sharp() && ++blurred < kMaxBlurredTicks);
  const uint16_t first = watch.count();
  const uint64_t cyclesAtStart = watch.cycles();
  const uint32_t runsAtStart = watch.runs();
  auto elapsed = [&] { return static_cast<uint16_t>(first - watch.count()); };
  while (elapsed() < ticks || (!watch.sharp() && ++blurred < kMaxBlurredTicks))
    if (!watch.NextTick(watch.Batch(mostPerBatch), kMaxRuns)) break;
  hardware.EnableInterrupts();
  span.runs = watch.runs() - runsAtStart;
  span.ticks = elapsed();
  span.cycles = watch.cycles() - cyclesAtStart;
  return span;
}

}  // namespace

uint16_t CpuTimingClass() {
  pc::Hardware& hardware = pc::Machine();
  if (hardware.PushedStackPointerDiffers()) return 1;
  if (win::GetWinFlags() & win::WF_CPU286) return 2;
  // The 80286 in real mode keeps the nested-task flag clear.
  if (!(hardware.ProbeFlags16(0, pc::kNestedTaskFlag16) & pc::kNestedTaskFlag16)) return 2;
  return hardware.EflagsBitToggles(pc::kAlignmentCheckBit) ? 4 : 3;
}

uint16_t TimeDivideRun() { return TimeRun(TimedInstruction::kDivide); }

uint16_t TimeBitScanRun() { return TimeRun(TimedInstruction::kBitScan); }

TimedSpan TimeDivideSpan(uint16_t ticks) {
  return TimeSpan(TimedInstruction::kDivide, ticks, false);
}

TimedSpan TimeBitScanSpan(uint16_t ticks, bool countCycles) {
  return TimeSpan(TimedInstruction::kBitScan, ticks, countCycles);
}

bool HasTimeStampCounter() {
  pc::Hardware& hardware = pc::Machine();
  if (!hardware.EflagsBitToggles(pc::kCpuidBit)) return false;
  return hardware.Cpuid(1).edx & pc::kCpuidTimeStampCounter;
}
