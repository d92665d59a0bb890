/*
 * Reads and sets the Linux system clock in DOS terms. A set request is checked against DOS's
 * ranges, merged into the current local time, turned into UTC microseconds by mktime and handed to
 * the installed setter, which is SetSystemClock unless a ScopedClockSetter has replaced it. That
 * setter asks timedated over D-Bus first and falls back to clock_settime only when the service
 * cannot be reached. Throughout, an empty refusal text means success, and the latest text is kept
 * for LastClockRefusal.
 */
#include "platform/dos/dos_clock_linux.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>

namespace dos {
namespace {

// Guards both the installed setter and the kept refusal text.
std::mutex setterMutex;
ClockSetter& InstalledSetter() {
  static ClockSetter setter = SetSystemClock;
  return setter;
}

ClockRefusalText& LastRefusal() {
  static ClockRefusalText refusal;
  return refusal;
}

ClockRefusalText CallSetter(int64_t microsecondsUtc) {
  // The setter is copied under the lock but called outside it. The real one can wait minutes for
  // an authorisation dialog while window events keep running, and an event handler that asked for
  // LastClockRefusal on the same thread would block on a mutex that thread already held.
  ClockSetter setter;
  {
    std::lock_guard lock(setterMutex);
    setter = InstalledSetter();
  }
  return setter(microsecondsUtc);
}

void KeepRefusal(ClockRefusalText refusal) {
  std::lock_guard lock(setterMutex);
  LastRefusal() = std::move(refusal);
}

struct Now {
  std::tm local{};
  long nanoseconds = 0;
};

Now LocalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  Now result;
  localtime_r(&now.tv_sec, &result.local);
  result.nanoseconds = now.tv_nsec;
  return result;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsDosDate(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1) return false;
  return day <= (month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1]);
}

// Sets the clock to a local broken-down time plus a fraction of a second;
// AL = 00h when the system took it, else FFh with the reason kept.
uint8_t SetLocal(std::tm local, int64_t microseconds) {
  local.tm_isdst = -1;  // let the zone decide, as for any wall-clock time
  const time_t seconds = mktime(&local);
  // mktime reports failure as -1; the setter is then not called, and the text becomes the refusal.
  ClockRefusalText refusal = seconds == time_t(-1)
                                 ? "the system cannot represent that moment"
                                 : CallSetter(int64_t(seconds) * 1000000 + microseconds);
  const uint8_t al = refusal.empty() ? 0x00 : 0xFF;
  KeepRefusal(std::move(refusal));
  return al;
}

// Errors that mean timedated is not there to ask, rather than a refusal.
bool ServiceIsAbsent(const QString& errorName) {
  // A match sends SetSystemClock on to clock_settime. Any other error, such as a denial or a
  // missing reply, ends the attempt as a refusal, so a user's "no" is not followed by a second
  // try.
  return errorName == "org.freedesktop.DBus.Error.ServiceUnknown" ||
         errorName == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
         errorName == "org.freedesktop.DBus.Error.UnknownObject" ||
         errorName == "org.freedesktop.DBus.Error.UnknownMethod" ||
         errorName == "org.freedesktop.DBus.Error.NoServer" ||
         errorName == "org.freedesktop.DBus.Error.Disconnected" ||
         errorName.startsWith("org.freedesktop.DBus.Error.Spawn");
}

}  // namespace

// Known error names get a fixed wording, then the service's own message is used, then the bare
// error name. The last fallback keeps the result from being empty, which callers would read as
// success.
ClockRefusalText TimeServiceRefusal(const std::string& errorName, const std::string& message) {
  if (errorName == "org.freedesktop.timedate1.AutomaticTimeSyncEnabled")
    return "automatic time synchronisation is on";
  if (errorName == "org.freedesktop.DBus.Error.AccessDenied" ||
      errorName == "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired" ||
      errorName == "org.freedesktop.PolicyKit1.Error.NotAuthorized" ||
      errorName == "org.freedesktop.PolicyKit1.Error.Cancelled" ||
      errorName == "System.Error.EPERM" || errorName == "System.Error.EACCES")
    return "not permitted";
  if (!message.empty()) return message;
  return errorName.empty() ? "the time service failed" : errorName;
}

ClockRefusalText ClockSettimeRefusal(int error) {
  if (error == EPERM || error == EACCES) return "not permitted";
  return std::generic_category().message(error);
}

ClockRefusalText LastClockRefusal() {
  std::lock_guard lock(setterMutex);
  return LastRefusal();
}

ClockRefusalText SetSystemClock(int64_t microsecondsUtc) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (bus.isConnected()) {
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.timedate1", "/org/freedesktop/timedate1",
                                       "org.freedesktop.timedate1", "SetTime");
    call << qlonglong(microsecondsUtc) << false << true;  // absolute, interactive
    // This flag on the message itself is separate from the interactive argument passed to SetTime.
    call.setInteractiveAuthorizationAllowed(true);
    // The desktop may show an authorisation dialog: keep the window alive
    // meanwhile, as with any modal dialog.
    const auto mode = QCoreApplication::instance() ? QDBus::BlockWithGui : QDBus::Block;
    // The timeout is in milliseconds: two minutes, to leave the user time to answer the dialog.
    const QDBusMessage reply = bus.call(call, mode, 120000);
    if (reply.type() == QDBusMessage::ReplyMessage) return {};
    if (!ServiceIsAbsent(reply.errorName()))
      return TimeServiceRefusal(reply.errorName().toStdString(),
                                reply.errorMessage().toStdString());
  }
  // Reached without a system bus or without the service. For example, 1700000000250000 splits into
  // 1700000000 seconds and 250000000 nanoseconds.
  timespec moment{};
  moment.tv_sec = time_t(microsecondsUtc / 1000000);
  moment.tv_nsec = long(microsecondsUtc % 1000000) * 1000;
  if (clock_settime(CLOCK_REALTIME, &moment) == 0) return {};
  return ClockSettimeRefusal(errno);
}

// Keeps the setter it displaces and puts it back at the end, so nested guards must end in reverse
// order. A call already under way goes on with its own copy.
ScopedClockSetter::ScopedClockSetter(ClockSetter setter) {
  std::lock_guard lock(setterMutex);
  previous_ = std::exchange(InstalledSetter(), std::move(setter));
}

ScopedClockSetter::~ScopedClockSetter() {
  std::lock_guard lock(setterMutex);
  InstalledSetter() = std::move(previous_);
}

void GetDate(Registers& regs) {
  const Now now = LocalNow();
  regs.cx = uint16_t(now.local.tm_year + 1900);
  regs.setDh(uint8_t(now.local.tm_mon + 1));
  regs.setDl(uint8_t(now.local.tm_mday));
  regs.setAl(uint8_t(now.local.tm_wday));  // 0 = Sunday
}

void GetTime(Registers& regs) {
  const Now now = LocalNow();
  regs.setCh(uint8_t(now.local.tm_hour));
  regs.setCl(uint8_t(now.local.tm_min));
  regs.setDh(uint8_t(std::min(now.local.tm_sec, 59)));  // a leap second reads as :59
  regs.setDl(uint8_t(now.nanoseconds / 10000000));
}

void SetDate(Registers& regs) {
  const int year = regs.cx, month = regs.dh(), day = regs.dl();
  if (!IsDosDate(year, month, day)) {
    // A value DOS refuses never reaches the system, so the reason kept from an earlier set is
    // cleared.
    KeepRefusal({});
    return regs.setAl(0xFF);
  }
  Now now = LocalNow();
  now.local.tm_year = year - 1900;
  now.local.tm_mon = month - 1;
  now.local.tm_mday = day;
  // The weekday and day of the year still belong to the old date; mktime ignores both and works
  // from year, month and day.
  regs.setAl(SetLocal(now.local, now.nanoseconds / 1000));
}

void SetTime(Registers& regs) {
  const int hour = regs.ch(), minute = regs.cl(), second = regs.dh(), hundredths = regs.dl();
  if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) {
    KeepRefusal({});
    return regs.setAl(0xFF);
  }
  Now now = LocalNow();
  now.local.tm_hour = hour;
  now.local.tm_min = minute;
  now.local.tm_sec = second;
  // Hundredths to microseconds: 99 gives 990000, so the fraction stays below one second.
  regs.setAl(SetLocal(now.local, int64_t(hundredths) * 10000));
}

}  // namespace dos
