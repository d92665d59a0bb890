/*
 * Plays a processor and a timer from public fields and a tick script. The presets only set fields;
 * the processor tests answer from them and are counted in flagTests_ rather than logged. A write
 * to the timer's data port resets the run total, TimedRun adds to it and derives count_, and
 * InPort hands that out one byte at a time.
 */
#include "platform/testing/fake_pc_hardware.h"

FakePcHardware FakePcHardware::Processor8086() {
  FakePcHardware fake;
  fake.flags16StuckAtOne = 0xF000;
  fake.pushesDecrementedStackPointer = true;
  return fake;
}

FakePcHardware FakePcHardware::Processor80286() {
  FakePcHardware fake;
  fake.flags16StuckAtZero = 0xF000;
  return fake;
}

FakePcHardware FakePcHardware::Processor80386() { return FakePcHardware(); }

FakePcHardware FakePcHardware::Processor80486WithoutCpuid() {
  FakePcHardware fake;
  fake.eflagsChangeable = 1u << pc::kAlignmentCheckBit;
  return fake;
}

FakePcHardware FakePcHardware::ProcessorWithCpuid(unsigned family) {
  FakePcHardware fake;
  fake.eflagsChangeable = 1u << pc::kAlignmentCheckBit | 1u << pc::kCpuidBit;
  // The family goes into bits 8 to 11 of EAX: 5 gives 0x500, and only its low four bits are kept.
  fake.cpuid[1].eax = (family & 0xF) << 8;
  return fake;
}

void FakePcHardware::SetTicksPerRun(uint16_t ticks) {
  ticks_ = [ticks](Run, uint32_t runs) { return static_cast<uint16_t>(ticks * runs); };
}

void FakePcHardware::OutPort(uint16_t port, uint8_t value) {
  log_.push_back({Event::kOut, port, value});
  if (port == pc::kSystemControlPort) port61 = value;
  if (port == pc::kTimer2DataPort) {
    readHigh_ = false;
    runsSinceStart_ = 0;
    count_ = 0;
  }
}

uint8_t FakePcHardware::InPort(uint16_t port) {
  uint8_t value = 0xFF;
  if (port == pc::kSystemControlPort) value = port61;
  if (port == pc::kTimer2DataPort) {
    value = readHigh_ ? count_ >> 8 : count_ & 0xFF;
    readHigh_ = !readHigh_;
  }
  log_.push_back({Event::kIn, port, value});
  return value;
}

uint16_t FakePcHardware::ProbeFlags16(uint16_t clearBits, uint16_t setBits) {
  ++flagTests_;
  constexpr uint16_t kFlagsAtRest = 0x0202;
  // Setting comes after clearing, so a bit in both masks ends up set. On the 8086 preset, clearing
  // 0xF000 still reads back 0xF202.
  const uint16_t written = static_cast<uint16_t>((kFlagsAtRest & ~clearBits) | setBits);
  return static_cast<uint16_t>((written & ~flags16StuckAtZero) | flags16StuckAtOne);
}

bool FakePcHardware::EflagsBitToggles(unsigned bit) {
  ++flagTests_;
  return eflagsChangeable >> bit & 1;
}

bool FakePcHardware::PushedStackPointerDiffers() {
  ++flagTests_;
  return pushesDecrementedStackPointer;
}

pc::CpuidResult FakePcHardware::Cpuid(uint32_t leaf) {
  ++flagTests_;
  auto it = cpuid.find(leaf);
  return it == cpuid.end() ? pc::CpuidResult{} : it->second;
}

void FakePcHardware::DisableInterrupts() { log_.push_back({Event::kDisableInterrupts}); }

void FakePcHardware::EnableInterrupts() { log_.push_back({Event::kEnableInterrupts}); }

void FakePcHardware::RunDivides(uint32_t runs) {
  log_.push_back({Event::kRunDivides, 0, runs});
  TimedRun(Run::kDivide, runs);
}

void FakePcHardware::RunBitScans(uint32_t runs) {
  log_.push_back({Event::kRunBitScans, 0, runs});
  TimedRun(Run::kBitScan, runs);
}

void FakePcHardware::TimedRun(Run run, uint32_t runs) {
  // The script gives totals since the start, so the ticks of this run are the difference between
  // two calls.
  const uint16_t before = ticks_ ? ticks_(run, runsSinceStart_) : 0;
  runsSinceStart_ += runs;
  const uint16_t ticks = ticks_ ? ticks_(run, runsSinceStart_) : 0;
  // 40 ticks give 0xFFD8; 0 ticks give 0x10000, which the cast turns into 0.
  count_ = static_cast<uint16_t>(0x10000 - ticks);
  readHigh_ = false;
  // The 16-bit difference stays right when the total wraps once: from 0xFFF0 to 0x0010 is 0x20
  // ticks.
  timeStampCounter_ += uint64_t{static_cast<uint16_t>(ticks - before)} * timeStampCyclesPerTick +
                       uint64_t{runs} * timeStampCyclesPerRun;
}

uint64_t FakePcHardware::ReadTimeStampCounter() {
  // Looks in the map directly, as Cpuid() would count as a flag test; a missing leaf 1 is added
  // empty and gives 0.
  return cpuid[1].edx & pc::kCpuidTimeStampCounter ? timeStampCounter_ : 0;
}
