/*
 * Answers DOS, multiplex and real-mode calls from maps of handlers that a test fills in. Each
 * request is first appended to one log and only then handed to its handler, so the log keeps the
 * registers from before the handler changed them. The Simulate methods register ordinary handlers
 * over member state, replacing earlier ones with the same key. These handlers capture this, so the
 * object must stay where it is once they are registered.
 */
#include "platform/testing/fake_dos_machine.h"

#include <cstring>

#include "platform/dos/free_space_call.h"
#include "platform/rtl/ascii.h"

namespace {

void Unsupported(dos::Registers& regs) {
  regs.ax = 1;
  regs.setCarry(true);
}

// Dispatch and Calls share this key, so the number a handler was registered under also finds its
// requests in the log.
uint16_t Int21Key(const dos::Registers& regs) {
  return regs.ah() == 0x44 || regs.ah() == 0x73 ? regs.ax : regs.ah();
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, as it indexes the table; the 2Bh handler tests that before it calls here.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

void FakeDosMachine::On(uint16_t function, Handler handler) {
  int21_[function] = std::move(handler);
}

void FakeDosMachine::On2F(uint16_t ax, Handler handler) { int2F_[ax] = std::move(handler); }

void FakeDosMachine::OnRealMode(uint8_t interrupt, uint32_t eax, RealModeHandler handler) {
  realMode_[{interrupt, eax}] = std::move(handler);
}

void FakeDosMachine::Record(Kind kind, const dos::Registers& regs) {
  Request request{kind, regs, {regs.buffer.begin(), regs.buffer.end()}, 0, {}};
  request.regs.buffer = {};  // the caller's memory does not outlive the call
  log_.push_back(std::move(request));
}

void FakeDosMachine::Int21(dos::Registers& regs) {
  Record(Kind::kInt21, regs);
  auto it = int21_.find(Int21Key(regs));
  if (it == int21_.end()) return Unsupported(regs);
  it->second(regs);
}

void FakeDosMachine::Int2F(dos::Registers& regs) {
  Record(Kind::kInt2F, regs);
  auto it = int2F_.find(regs.ax);
  if (it == int2F_.end()) return Unsupported(regs);
  it->second(regs);
}

bool FakeDosMachine::SimulateRealModeInterrupt(uint8_t interrupt, dos::RealModeCallStruct& call) {
  log_.push_back({Kind::kRealMode, {}, {}, interrupt, call});
  auto it = realMode_.find({interrupt, call.eax});
  if (it == realMode_.end()) {
    call.eax = 1;
    call.flags |= dos::kCarryFlag;
    // True says that the host carried out the call; the failure shows in EAX and the carry flag.
    return true;
  }
  return it->second(call);
}

void FakeDosMachine::OnExtendedDriveSpace(DriveSpaceHandler handler) {
  driveSpace_ = std::move(handler);
}

std::optional<dos::DiskSpace> FakeDosMachine::ExtendedDriveSpace(uint8_t drive) {
  Request request{Kind::kExtendedDriveSpace, {}, {}, 0, {}};
  request.drive = drive;
  log_.push_back(std::move(request));
  // An empty std::function would throw when called, hence the test.
  return driveSpace_ ? driveSpace_(drive) : std::nullopt;
}

std::vector<uint8_t> FakeDosMachine::ExtendedDriveSpaceCalls() const {
  std::vector<uint8_t> drives;
  for (const Request& request : log_)
    if (request.kind == Kind::kExtendedDriveSpace) drives.push_back(request.drive);
  return drives;
}

// The returned registers have an empty buffer; the bytes that came in are in bufferIn of the Log
// entries.
std::vector<dos::Registers> FakeDosMachine::Calls(uint16_t function) const {
  std::vector<dos::Registers> calls;
  for (const Request& request : log_)
    if (request.kind == Kind::kInt21 && Int21Key(request.regs) == function)
      calls.push_back(request.regs);
  return calls;
}

void FakeDosMachine::SimulateClock(const Clock& start) {
  clock_ = start;
  On(0x2A, [this](dos::Registers& r) {
    r.cx = clock_.year;
    r.setDh(clock_.month);
    r.setDl(clock_.day);
    r.setAl(0);  // day of the week: not kept by the fake
  });
  On(0x2B, [this](dos::Registers& r) {
    const int year = r.cx, month = r.dh(), day = r.dl();
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
      // An invalid date is refused before the system is asked, so no reason from an earlier
      // attempt may remain.
      clockRefusal_.clear();
      r.setAl(0xFF);
      return;
    }
    if (SystemRefuses(r)) return;
    clock_.year = uint16_t(year);
    clock_.month = uint8_t(month);
    clock_.day = uint8_t(day);
    r.setAl(0);
  });
  On(0x2C, [this](dos::Registers& r) {
    r.setCh(clock_.hour);
    r.setCl(clock_.minute);
    r.setDh(clock_.second);
    r.setDl(clock_.hundredths);
  });
  On(0x2D, [this](dos::Registers& r) {
    if (r.ch() > 23 || r.cl() > 59 || r.dh() > 59 || r.dl() > 99) {
      clockRefusal_.clear();
      r.setAl(0xFF);
      return;
    }
    if (SystemRefuses(r)) return;
    clock_.hour = r.ch();
    clock_.minute = r.cl();
    clock_.second = r.dh();
    clock_.hundredths = r.dl();
    r.setAl(0);
  });
}

bool FakeDosMachine::SystemRefuses(dos::Registers& r) {
  // Rewritten on every valid attempt, so an accepted change clears the reason of an earlier
  // refusal.
  clockRefusal_ = refuseClockFor_;
  r.setAl(clockRefusal_.empty() ? 0x00 : 0xFF);
  return !clockRefusal_.empty();
}

void FakeDosMachine::SimulateDrives(std::map<char, std::string> drives, char current) {
  drives_ = std::move(drives);
  currentDrive_ = current;
  On(0x19, [this](dos::Registers& r) { r.setAl(uint8_t(currentDrive_ - 'A')); });
  On(0x0E, [this](dos::Registers& r) {
    // DL counts from 0 here, so 2 selects C; a letter not in the map leaves the current drive as
    // it was.
    const char letter = char('A' + r.dl());
    if (drives_.count(letter)) currentDrive_ = letter;
    r.setAl(26);  // LASTDRIVE
  });
  On(0x47, [this](dos::Registers& r) {
    // Here 0 is the current drive and letters count from 1, so 3 means C.
    const char letter = r.dl() == 0 ? currentDrive_ : char('A' + r.dl() - 1);
    auto it = drives_.find(letter);
    // The + 1 is room for the terminating zero; a buffer too small for it gets the same error as a
    // missing drive.
    if (it == drives_.end() || r.buffer.size() < it->second.size() + 1) {
      r.ax = 0x000F;  // invalid drive
      r.setCarry(true);
      return;
    }
    std::memcpy(r.buffer.data(), it->second.c_str(), it->second.size() + 1);
    r.setCarry(false);
  });
  On(0x3B, [this](dos::Registers& r) {
    // strnlen stops at the end of the buffer when the text has no terminating zero.
    std::string path(reinterpret_cast<const char*>(r.buffer.data()),
                     strnlen(reinterpret_cast<const char*>(r.buffer.data()), r.buffer.size()));
    char letter = currentDrive_;
    if (path.size() >= 2 && path[1] == ':') {
      letter = ascii::ToUpper(path[0]);
      path.erase(0, 2);
    }
    auto it = drives_.find(letter);
    if (it == drives_.end()) {
      r.ax = 0x0003;  // path not found
      r.setCarry(true);
      return;
    }
    // From WINDOWS, "SYSTEM" gives WINDOWS\SYSTEM and "\DOS" gives DOS; the stored form has no
    // leading backslash, so at the root a relative path is taken alone.
    if (!path.empty() && path[0] == '\\')
      it->second = path.substr(1);
    else if (it->second.empty())
      it->second = path;
    else
      it->second += "\\" + path;
    r.setCarry(false);
  });
}

std::string FakeDosMachine::directoryOf(char letter) const {
  auto it = drives_.find(letter);
  return it == drives_.end() ? std::string() : it->second;
}

void FakeDosMachine::SimulateDriveSpace(std::map<uint8_t, std::optional<dos::DiskSpace>> drives) {
  space_ = std::move(drives);
  auto find = [this](uint8_t drive) {
    // The map counts from 1, so current drive C becomes 3; this is worked out at each call and
    // follows later drive changes.
    if (drive == 0) drive = uint8_t(currentDrive_ - 'A' + 1);
    return space_.find(drive);
  };
  On(0x36, [this, find](dos::Registers& r) {
    auto it = find(r.dl());
    // A missing drive and an unreadable one get the same answer here.
    if (it == space_.end() || !it->second) {
      r.ax = 0xFFFF;
      return;
    }
    dos::PutFreeSpace(*it->second, r);
  });
  OnExtendedDriveSpace([this, find](uint8_t drive) -> std::optional<dos::DiskSpace> {
    auto it = find(drive);
    return it == space_.end() ? std::nullopt : it->second;
  });
}
