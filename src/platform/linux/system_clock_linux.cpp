/*
 * Reads the real-time clock as local time and sets it, first by a D-Bus call to timedated, then by
 * clock_settime when the bus or the service is not there. SetLocal turns a local moment into UTC
 * and hands it to the virtual Set, so an installed fake receives it as well. A refusal comes back
 * as text; an empty text means the clock was set.
 */
#include "platform/linux/system_clock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <cerrno>
#include <ctime>
#include <system_error>

namespace host {
namespace {

// Errors that mean timedated is not there to ask, rather than a refusal.
bool ServiceIsAbsent(const QString& errorName) {
  // Only these errors let Set go on to clock_settime. Any other, such as a denied authorisation,
  // ends the attempt and is reported.
  return errorName == "org.freedesktop.DBus.Error.ServiceUnknown" ||
         errorName == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
         errorName == "org.freedesktop.DBus.Error.UnknownObject" ||
         errorName == "org.freedesktop.DBus.Error.UnknownMethod" ||
         errorName == "org.freedesktop.DBus.Error.NoServer" ||
         errorName == "org.freedesktop.DBus.Error.Disconnected" ||
         errorName.startsWith("org.freedesktop.DBus.Error.Spawn");
}

class LinuxSystemClock : public SystemClock {
 public:
  LocalClockReading Now() override {
    // One reading supplies both the seconds and the nanoseconds, so the two belong to the same
    // moment.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    LocalClockReading reading;
    localtime_r(&now.tv_sec, &reading.local);
    reading.nanoseconds = now.tv_nsec;
    return reading;
  }

  // Timedated, else clock_settime.
  ClockRefusalText Set(int64_t microsecondsUtc) override {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
      QDBusMessage call =
          QDBusMessage::createMethodCall("org.freedesktop.timedate1", "/org/freedesktop/timedate1",
                                         "org.freedesktop.timedate1", "SetTime");
      // The cast picks the signed 64-bit D-Bus integer that SetTime takes for its microseconds.
      call << qlonglong(microsecondsUtc) << false << true;  // absolute, interactive
      call.setInteractiveAuthorizationAllowed(true);
      // The desktop may show an authorisation dialog: keep the window alive
      // meanwhile, as with any modal dialog.
      const auto mode = QCoreApplication::instance() ? QDBus::BlockWithGui : QDBus::Block;
      // Waits up to 120000 ms, two minutes, because a person may have to answer the dialog. A
      // timeout does not count as an absent service, so it is reported too.
      const QDBusMessage reply = bus.call(call, mode, 120000);
      if (reply.type() == QDBusMessage::ReplyMessage) return {};
      if (!ServiceIsAbsent(reply.errorName()))
        return TimeServiceRefusal(reply.errorName().toStdString(),
                                  reply.errorMessage().toStdString());
    }
    timespec moment{};
    // Splits the microseconds: 1700000000250000 gives 1700000000 seconds and 250000 * 1000 =
    // 250000000 nanoseconds.
    moment.tv_sec = time_t(microsecondsUtc / 1000000);
    moment.tv_nsec = long(microsecondsUtc % 1000000) * 1000;
    if (clock_settime(CLOCK_REALTIME, &moment) == 0) return {};
    return ClockSettimeRefusal(errno);
  }
};

SystemClock& LinuxClock() {
  static LinuxSystemClock clock;
  return clock;
}

}  // namespace

ClockRefusalText SystemClock::SetLocal(const std::tm& local, int64_t microsecondsIntoSecond) {
  // mktime normalises the fields it is given, so it works on a copy and the caller's moment stays
  // as it was.
  std::tm wallClock = local;
  wallClock.tm_isdst = -1;  // let the zone decide, as for any wall-clock time
  const time_t seconds = mktime(&wallClock);
  if (seconds == time_t(-1)) return "the system cannot represent that moment";
  return Set(int64_t(seconds) * 1000000 + microsecondsIntoSecond);
}

SystemClock& CurrentSystemClock() { return platform::BackendOr<SystemClock>(LinuxClock); }

SystemClock& MachineSystemClock() { return LinuxClock(); }

ClockRefusalText TimeServiceRefusal(const std::string& errorName, const std::string& message) {
  if (errorName == "org.freedesktop.timedate1.AutomaticTimeSyncEnabled")
    return "automatic time synchronisation is on";
  if (errorName == "org.freedesktop.DBus.Error.AccessDenied" ||
      errorName == "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired" ||
      errorName == "org.freedesktop.PolicyKit1.Error.NotAuthorized" ||
      errorName == "org.freedesktop.PolicyKit1.Error.Cancelled" ||
      errorName == "System.Error.EPERM" || errorName == "System.Error.EACCES")
    return "not permitted";
  // An error without a known meaning shows the service's own message, then the bare error name, so
  // the text is never empty, which would read as success.
  if (!message.empty()) return message;
  return errorName.empty() ? "the time service failed" : errorName;
}

ClockRefusalText ClockSettimeRefusal(int error) {
  if (error == EPERM || error == EACCES) return "not permitted";
  return std::generic_category().message(error);
}

}  // namespace host
