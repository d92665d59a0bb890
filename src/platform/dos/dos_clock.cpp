/*
 * Answers DOS date and time requests from the host's system clock. The getters spread one local
 * reading over the registers. The setters check the values, take a fresh reading, replace only its
 * date or only its time fields and pass the result to SetClock. The outcome of each set, an empty
 * string included, replaces one stored refusal text guarded by refusalMutex.
 */
#include "platform/dos/dos_clock.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>

#include "platform/linux/system_clock.h"

namespace dos {
namespace {

std::mutex refusalMutex;

// Callers hold refusalMutex for as long as they use the reference.
std::string& LastRefusal() {
  static std::string refusal;
  return refusal;
}

void KeepRefusal(std::string refusal) {
  std::lock_guard lock(refusalMutex);
  LastRefusal() = std::move(refusal);
}

host::LocalClockReading LocalNow() { return host::CurrentSystemClock().Now(); }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsDosDate(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1) return false;
  // The month was checked above, so the index stays within the table; 29 February passes for 2024
  // but not for 2023.
  return day <= (month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1]);
}

// Sets the clock to a local broken-down time plus a fraction of a second;
// AL = 00h when the system took it, else FFh with the reason kept.
uint8_t SetClock(const std::tm& local, int64_t microseconds) {
  std::string refusal = host::CurrentSystemClock().SetLocal(local, microseconds);
  const uint8_t al = refusal.empty() ? 0x00 : 0xFF;
  KeepRefusal(std::move(refusal));
  return al;
}

}  // namespace

std::string LastClockRefusal() {
  std::lock_guard lock(refusalMutex);
  return LastRefusal();
}

void GetDate(Registers& regs) {
  const host::LocalClockReading now = LocalNow();
  regs.cx = uint16_t(now.local.tm_year + 1900);
  regs.setDh(uint8_t(now.local.tm_mon + 1));
  regs.setDl(uint8_t(now.local.tm_mday));
  regs.setAl(uint8_t(now.local.tm_wday));  // 0 = Sunday
}

void GetTime(Registers& regs) {
  const host::LocalClockReading now = LocalNow();
  regs.setCh(uint8_t(now.local.tm_hour));
  regs.setCl(uint8_t(now.local.tm_min));
  regs.setDh(uint8_t(std::min(now.local.tm_sec, 59)));  // a leap second reads as :59
  // Nanoseconds to hundredths: 987654321 gives 98.
  regs.setDl(uint8_t(now.nanoseconds / 10000000));
}

void SetDate(Registers& regs) {
  const int year = regs.cx, month = regs.dh(), day = regs.dl();
  if (!IsDosDate(year, month, day)) {
    // Clears the reason left by an earlier set, which would otherwise be taken for this one's.
    KeepRefusal({});
    return regs.setAl(0xFF);
  }
  host::LocalClockReading now = LocalNow();
  now.local.tm_year = year - 1900;
  now.local.tm_mon = month - 1;
  now.local.tm_mday = day;
  // The fraction of the running second is passed along, so that changing the date does not drop
  // it.
  regs.setAl(SetClock(now.local, now.nanoseconds / 1000));
}

void SetTime(Registers& regs) {
  const int hour = regs.ch(), minute = regs.cl(), second = regs.dh(), hundredths = regs.dl();
  if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) {
    KeepRefusal({});
    return regs.setAl(0xFF);
  }
  host::LocalClockReading now = LocalNow();
  now.local.tm_hour = hour;
  now.local.tm_min = minute;
  now.local.tm_sec = second;
  // Hundredths to microseconds: 25 gives 250000.
  regs.setAl(SetClock(now.local, int64_t(hundredths) * 10000));
}

}  // namespace dos
