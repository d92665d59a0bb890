#pragma once
// A virtual 8254 interval timer, as far as a program in user mode may use
// it: channel 2 (data port 42h, control port 43h) and its gate in port 61h.
//
// The channel's input clock ticks at 1.193182 MHz on the time line of a
// clock (the steady clock unless a test injects one), so the counter runs
// down in real time. As on the chip, a new count is loaded on the first tick
// after it is written and every later tick decrements it while the gate
// (port 61h bit 0) is high; the counter wraps past zero and keeps counting.
//
// Modelled: the control word (counter select, access mode LSB / MSB / LSB
// then MSB, mode, binary or BCD), the counter latch command, the byte
// flip-flops of writes and reads, unlatched reads of the live counter, and
// modes 0 and 4 with their OUT level (port 61h bit 5). Other modes count as
// mode 4 does. Channels 0 and 1 belong to the system: control words that
// select them, and the read-back command, are ignored.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace pc {

class VirtualTimer {
 public:
  static constexpr int64_t kInputHz = 1'193'182;

  // Time since a fixed point of the caller's choice; it must not go back.
  using Clock = std::function<std::chrono::nanoseconds()>;

  VirtualTimer();
  explicit VirtualTimer(Clock now);

  // Ports 42h, 43h and 61h; other ports are not the timer's (a write is
  // dropped, a read gives FFh, as an unused port does).
  void Write(uint16_t port, uint8_t value);
  uint8_t Read(uint16_t port);

  // The input clock's tick count at a time.
  static int64_t TickAt(std::chrono::nanoseconds time);

 private:
  void WriteControl(uint8_t value);
  void WriteCount(uint8_t value);
  uint8_t ReadCount();
  void WriteSystemControl(uint8_t value);
  uint8_t ReadSystemControl();

  void Load(uint16_t written);
  void Advance();
  uint16_t Value() const;  // what the counter holds, in its own coding
  bool Out() const;
  uint32_t Modulus() const { return bcd_ ? 10'000 : 65'536; }

  Clock now_;

  uint8_t access_ = 3;  // 1 LSB only, 2 MSB only, 3 LSB then MSB
  uint8_t mode_ = 0;
  bool bcd_ = false;
  bool writeHigh_ = false;  // next byte written is the MSB of a pair
  bool readHigh_ = false;   // next byte read is the MSB of a pair
  uint8_t pendingLow_ = 0;

  bool counting_ = false;  // a count is loaded
  uint32_t initial_ = 65'536;
  uint64_t decrements_ = 0;
  int64_t lastTick_ = 0;  // ticks up to here are accounted for
  uint16_t held_ = 0;     // the value while no count is loaded
  std::optional<uint16_t> latched_;

  uint8_t systemControl_ = 0;  // the writable bits 0-3 of port 61h
};

}  // namespace pc
