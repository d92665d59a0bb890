#pragma once
// A scripted DOS machine for tests.
//
// A test registers an answer per request and installs the fake with
// dos::ScopedDosMachine:
//   FakeDosMachine fake;
//   fake.On(0x30, [](dos::Registers& r) { r.ax = 0x1406; });  // DOS 6.20
//   dos::ScopedDosMachine use(fake);
//
// Int 21h answers are keyed by AH, except AH = 44h (IOCTL) and AH = 73h
// (extended functions), keyed by AX (0x4408, 0x440D, ...); int 2Fh answers by
// AX; real-mode calls by the interrupt and the call's EAX. A request nobody
// scripted is answered as DOS answers an unsupported function: carry set,
// AX = 1. The machine's extended drive space has an answer of its own
// (OnExtendedDriveSpace); unscripted, no drive can be read. Every request is
// logged, with its registers as they came in.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos_machine.h"

class FakeDosMachine : public dos::DosMachine {
 public:
  using Handler = std::function<void(dos::Registers&)>;
  // Returns false to make the DPMI host itself fail.
  using RealModeHandler = std::function<bool(dos::RealModeCallStruct&)>;
  using DriveSpaceHandler = std::function<std::optional<dos::DiskSpace>(uint8_t drive)>;

  enum class Kind { kInt21, kInt2F, kRealMode, kExtendedDriveSpace };
  struct Request {
    Kind kind;
    dos::Registers regs;            // in (buffer: empty; see bufferIn)
    std::vector<uint8_t> bufferIn;  // copy of the buffer as it came in
    uint8_t realModeInterrupt = 0;  // kRealMode only
    // kRealMode only, in. The structure is packed; on a 4-byte boundary its
    // fields are naturally aligned, so a test may bind references to them.
    alignas(4) dos::RealModeCallStruct call;
    uint8_t drive = 0;  // kExtendedDriveSpace only: the drive asked for
  };

  // Int 21h: function < 0x100 is AH; 0x4400-0x44FF and 0x7300-0x73FF are AX.
  void On(uint16_t function, Handler handler);
  void On2F(uint16_t ax, Handler handler);
  void OnRealMode(uint8_t interrupt, uint32_t eax, RealModeHandler handler);
  void OnExtendedDriveSpace(DriveSpaceHandler handler);

  void Int21(dos::Registers& regs) override;
  void Int2F(dos::Registers& regs) override;
  bool SimulateRealModeInterrupt(uint8_t interrupt, dos::RealModeCallStruct& call) override;
  std::string ClockRefusal() const override { return clockRefusal_; }
  std::optional<dos::DiskSpace> ExtendedDriveSpace(uint8_t drive) override;

  const std::vector<Request>& Log() const { return log_; }
  // The logged int 21h requests with this AH (or IOCTL AX), in order.
  std::vector<dos::Registers> Calls(uint16_t function) const;
  // The drives the logged extended drive-space requests asked for, in order.
  std::vector<uint8_t> ExtendedDriveSpaceCalls() const;
  void ClearLog() { log_.clear(); }

  // --- Conveniences: scripted answers over a little state of their own. ---

  struct Clock {
    uint16_t year = 1995;
    uint8_t month = 3, day = 7, hour = 9, minute = 5, second = 7, hundredths = 42;
  };
  // Answers 2Ah/2Bh/2Ch/2Dh from `clock`, refusing (AL = FFh, nothing
  // changed) an invalid date or time as DOS does.
  void SimulateClock(const Clock& start);
  const Clock& clock() const { return clock_; }
  // From now on the system refuses every valid date or time too, for
  // `reason` (ClockRefusal); an empty reason lets it take them again.
  void RefuseClockChanges(std::string reason) { refuseClockFor_ = std::move(reason); }

  // Answers 19h/0Eh/47h/3Bh. `drives` holds the letters that exist with their
  // current directory (DOS form without drive and leading backslash: "" is
  // the root, "WINDOWS\\SYSTEM"); `current` is the current drive's letter.
  // 3Bh accepts every path and makes it the drive's directory.
  void SimulateDrives(std::map<char, std::string> drives, char current);
  char currentDrive() const { return currentDrive_; }

  // Answers 36h and the extended drive space (dos::DriveSpace) for one-based drive
  // numbers; drive 0 is the current drive of SimulateDrives (C without it).
  // A drive mapped to nothing exists but cannot be read; a drive missing
  // from the map does not exist.
  void SimulateDriveSpace(std::map<uint8_t, std::optional<dos::DiskSpace>> drives);
  std::string directoryOf(char letter) const;

 private:
  void Record(Kind kind, const dos::Registers& regs);
  // Answers a valid date or time as the system does; true when it refused.
  bool SystemRefuses(dos::Registers& r);

  std::map<uint16_t, Handler> int21_;
  std::map<uint16_t, Handler> int2F_;
  std::map<std::pair<uint8_t, uint32_t>, RealModeHandler> realMode_;
  DriveSpaceHandler driveSpace_;
  std::vector<Request> log_;
  Clock clock_;
  std::string refuseClockFor_;
  std::string clockRefusal_;
  std::map<char, std::string> drives_;
  char currentDrive_ = 'C';
  std::map<uint8_t, std::optional<dos::DiskSpace>> space_;
};
