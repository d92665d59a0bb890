#include "platform/pc/virtual_timer.h"

#include <algorithm>

#include "platform/pc/hardware.h"

namespace pc {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

std::chrono::nanoseconds SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

uint32_t FromBcd(uint16_t bcd) {
  return (bcd >> 12 & 0xF) * 1000 + (bcd >> 8 & 0xF) * 100 + (bcd >> 4 & 0xF) * 10 + (bcd & 0xF);
}

uint16_t ToBcd(uint32_t value) {
  return static_cast<uint16_t>((value / 1000 % 10) << 12 | (value / 100 % 10) << 8 |
                               (value / 10 % 10) << 4 | value % 10);
}

}  // namespace

VirtualTimer::VirtualTimer() : VirtualTimer(SteadyNow) {}

VirtualTimer::VirtualTimer(Clock now) : now_(std::move(now)) { lastTick_ = TickAt(now_()); }

int64_t VirtualTimer::TickAt(std::chrono::nanoseconds time) {
  // Split so that the product cannot overflow for any realistic uptime.
  const int64_t ns = time.count();
  return ns / kNanosPerSecond * kInputHz + ns % kNanosPerSecond * kInputHz / kNanosPerSecond;
}

void VirtualTimer::Write(uint16_t port, uint8_t value) {
  switch (port) {
    case kTimerControlPort:
      return WriteControl(value);
    case kTimer2DataPort:
      return WriteCount(value);
    case kSystemControlPort:
      return WriteSystemControl(value);
    default:
      return;
  }
}

uint8_t VirtualTimer::Read(uint16_t port) {
  switch (port) {
    case kTimer2DataPort:
      return ReadCount();
    case kSystemControlPort:
      return ReadSystemControl();
    default:
      return 0xFF;  // the control port cannot be read
  }
}

void VirtualTimer::WriteControl(uint8_t value) {
  if ((value >> 6) != 2) return;  // channel 0, 1 or the read-back command
  Advance();
  const uint8_t access = value >> 4 & 3;
  if (access == 0) {  // counter latch command; a pending latch stays as it is
    if (!latched_) latched_ = Value();
    return;
  }
  held_ = Value();
  counting_ = false;
  access_ = access;
  mode_ = value >> 1 & 7;
  if (mode_ >= 6) mode_ -= 4;  // 6 and 7 are aliases of 2 and 3
  bcd_ = value & 1;
  writeHigh_ = readHigh_ = false;
  latched_.reset();
}

void VirtualTimer::WriteCount(uint8_t value) {
  Advance();
  switch (access_) {
    case 1:
      return Load(value);
    case 2:
      return Load(static_cast<uint16_t>(value << 8));
    default:
      if (!writeHigh_) {
        pendingLow_ = value;
        writeHigh_ = true;
        // Mode 0 stops counting at the first byte; mode 4 goes on with the
        // old count until the new one is complete.
        if (mode_ == 0) {
          held_ = Value();
          counting_ = false;
        }
        return;
      }
      writeHigh_ = false;
      return Load(static_cast<uint16_t>(value << 8 | pendingLow_));
  }
}

void VirtualTimer::Load(uint16_t written) {
  const uint32_t count = bcd_ ? FromBcd(written) : written;
  initial_ = count == 0 ? Modulus() : count;
  decrements_ = 0;
  counting_ = true;
  lastTick_ = TickAt(now_()) + 1;  // the next tick loads the count
}

uint8_t VirtualTimer::ReadCount() {
  Advance();
  const uint16_t value = latched_ ? *latched_ : Value();
  bool high = access_ == 2;
  if (access_ == 3) {
    high = readHigh_;
    readHigh_ = !readHigh_;
  }
  // A latch is released once its last byte has been read.
  if (latched_ && (access_ != 3 || high)) latched_.reset();
  return high ? value >> 8 : value & 0xFF;
}

void VirtualTimer::WriteSystemControl(uint8_t value) {
  Advance();  // ticks so far count with the old gate
  systemControl_ = value & 0x0F;
}

uint8_t VirtualTimer::ReadSystemControl() {
  Advance();
  return static_cast<uint8_t>(systemControl_ | (Out() ? 0x20 : 0));
}

void VirtualTimer::Advance() {
  const int64_t tick = TickAt(now_());
  if (tick <= lastTick_) return;
  const bool gate = systemControl_ & 1;
  if (counting_ && gate) decrements_ += static_cast<uint64_t>(tick - lastTick_);
  lastTick_ = tick;
}

uint16_t VirtualTimer::Value() const {
  if (!counting_) return held_;
  const uint32_t modulus = Modulus();
  const uint32_t remaining =
      static_cast<uint32_t>((initial_ + modulus - decrements_ % modulus) % modulus);
  return bcd_ ? ToBcd(remaining) : static_cast<uint16_t>(remaining);
}

bool VirtualTimer::Out() const {
  // Mode 0 raises OUT at the terminal count and keeps it high; mode 4 drops
  // it for the one tick in which the count reaches zero.
  if (mode_ == 0) return counting_ && decrements_ >= initial_;
  return !(counting_ && decrements_ == initial_);
}

}  // namespace pc
