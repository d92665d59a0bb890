#pragma once
// Scripted PC hardware for tests.
//
// The processor is described by what its flag tests answer (see the
// presets), and the timer by the ticks each timed run takes:
//   FakePcHardware fake = FakePcHardware::ProcessorWithCpuid(5);  // family 5
//   fake.SetTicksPerRun(25);
//   pc::ScopedPcHardware use(fake);
//
// Port 61h keeps what is written to it. A write to port 42h starts the
// timer anew; its reads give, low byte first, the 16-bit negation of the
// ticks the runs since then took, as a counter started at 0 (65536) shows
// it (a latch command changes nothing: time passes only in runs). Every port
// access, interrupt-flag change and run is logged in order.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/pc/hardware.h"

class FakePcHardware : public pc::Hardware {
 public:
  enum class Run { kDivide, kBitScan };
  // The ticks that `runs` back-to-back runs take, counted from the start.
  using TickScript = std::function<uint16_t(Run run, uint32_t runs)>;

  struct Event {
    enum Kind { kOut, kIn, kDisableInterrupts, kEnableInterrupts, kRunDivides, kRunBitScans };
    Kind kind;
    uint16_t port = 0;   // kOut, kIn
    uint32_t value = 0;  // the byte written or read; the runs of a run
    bool operator==(const Event&) const = default;
  };

  // Processors by their answers to the flag tests.
  static FakePcHardware Processor8086();   // pushes the decremented SP, flags 12-15 stuck at 1
  static FakePcHardware Processor80286();  // flags 12-15 stuck at 0 (real mode), no EFLAGS
  static FakePcHardware Processor80386();  // neither the AC nor the ID bit changes
  static FakePcHardware Processor80486WithoutCpuid();  // the AC bit changes, the ID bit not
  static FakePcHardware ProcessorWithCpuid(
      unsigned family);  // both change; CPUID reports the family

  // Bits of the 16-bit flags that always read 1 or 0, whatever is written.
  uint16_t flags16StuckAtOne = 0;
  uint16_t flags16StuckAtZero = 0;
  // Bits of EFLAGS that can be changed.
  uint32_t eflagsChangeable = 0;
  bool pushesDecrementedStackPointer = false;
  std::map<uint32_t, pc::CpuidResult> cpuid;
  uint8_t port61 = 0;

  void SetTicksPerRun(uint16_t ticks);  // the ticks grow with the number of runs
  void SetTickScript(TickScript script) { ticks_ = std::move(script); }

  void OutPort(uint16_t port, uint8_t value) override;
  uint8_t InPort(uint16_t port) override;
  uint16_t ProbeFlags16(uint16_t clearBits, uint16_t setBits) override;
  bool EflagsBitToggles(unsigned bit) override;
  bool PushedStackPointerDiffers() override;
  pc::CpuidResult Cpuid(uint32_t leaf) override;
  void DisableInterrupts() override;
  void EnableInterrupts() override;
  void RunDivides(uint32_t runs) override;
  void RunBitScans(uint32_t runs) override;
  // Counts timeStampCyclesPerTick for every tick a timed run takes and
  // timeStampCyclesPerRun for every run, on a processor whose CPUID leaf 1
  // reports a time-stamp counter.
  uint64_t ReadTimeStampCounter() override;
  uint64_t timeStampCyclesPerTick = 0;
  uint64_t timeStampCyclesPerRun = 0;

  const std::vector<Event>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // How many flag tests (16-bit, 32-bit and push) and CPUID calls ran.
  int flagTests() const { return flagTests_; }

 private:
  void TimedRun(Run run, uint32_t runs);
  uint64_t timeStampCounter_ = 0;
  uint32_t runsSinceStart_ = 0;

  TickScript ticks_;
  uint16_t count_ = 0;
  bool readHigh_ = false;
  std::vector<Event> log_;
  int flagTests_ = 0;
};
