#pragma once
// A FakeDosMachine scripted with a set of drives, answering what the drive
// queries ask: IOCTL 4408h/4409h (removable, remote), 440Dh/0860h (device
// parameters), 36h (free space), int 2Fh 150Bh (CD-ROM drive check) and the
// real-mode media-ID request 440Dh/0866h, and the free and total bytes of the
// machine's extended drive space.
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>

#include "platform/dos/dos_machine.h"
#include "platform/testing/fake_dos_machine.h"

namespace sysinfo_test {

enum class WindowsType { kUnknown, kRemovable, kFixed, kRemote };

struct Geometry {
  uint16_t cylinders = 0, heads = 0, sectorsPerTrack = 0, smallTotal = 0;
  uint32_t largeTotal = 0;
};

struct ScriptedDrive {
  WindowsType type = WindowsType::kFixed;
  uint16_t cdCheckAx = 0;                 // 150Bh's AX answer for the drive
  std::optional<uint8_t> deviceType = 5;  // nothing: the request fails
  Geometry geometry;
  std::optional<uint32_t> serial;       // nothing: no media ID
  std::optional<dos::DiskSpace> space;  // nothing: cannot be read
};

inline void PutWord(uint8_t* at, uint16_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}
inline void PutDword(uint8_t* at, uint32_t v) {
  PutWord(at, uint16_t(v));
  PutWord(at + 2, uint16_t(v >> 16));
}

// The drives' answers, for registering on a fake; the script must live as
// long as the fake answers with it.
class DriveScript {
 public:
  // Letter -> drive; `cdExtensions`: whether 150Bh answers with the signature.
  explicit DriveScript(std::map<char, ScriptedDrive> drives, bool cdExtensions = true)
      : drives_(std::move(drives)), cdExtensions_(cdExtensions) {}
  DriveScript(const DriveScript&) = delete;
  DriveScript& operator=(const DriveScript&) = delete;

  ScriptedDrive& operator[](char letter) { return drives_[letter]; }

  void InstallOn(FakeDosMachine& fake) {
    fake.On(0x4408, [this](dos::Registers& r) {
      const ScriptedDrive* d = ByNumber(r.bl());
      if (!d || d->type == WindowsType::kUnknown || d->type == WindowsType::kRemote)
        return Fail(r, d ? 0x0001 : 0x000F);
      r.ax = d->type == WindowsType::kRemovable ? 0 : 1;
      r.setCarry(false);
    });
    fake.On(0x4409, [this](dos::Registers& r) {
      const ScriptedDrive* d = ByNumber(r.bl());
      if (!d || d->type == WindowsType::kUnknown) return Fail(r, d ? 0x0001 : 0x000F);
      r.dx = d->type == WindowsType::kRemote ? 0x1000 : 0x0000;
      r.setCarry(false);
    });
    fake.On(0x440D, [this](dos::Registers& r) {
      const ScriptedDrive* d = ByNumber(r.bl());
      if (!d || r.cx != 0x0860 || !d->deviceType || r.buffer.size() < 38) return Fail(r, 0x000F);
      uint8_t* b = r.buffer.data();
      b[1] = *d->deviceType;
      PutWord(b + 4, d->geometry.cylinders);
      PutWord(b + 7, 512);
      PutWord(b + 15, d->geometry.smallTotal);
      PutWord(b + 20, d->geometry.sectorsPerTrack);
      PutWord(b + 22, d->geometry.heads);
      PutDword(b + 28, d->geometry.largeTotal);
      r.setCarry(false);
    });
    fake.OnExtendedDriveSpace([this](uint8_t drive) -> std::optional<dos::DiskSpace> {
      const ScriptedDrive* d = ByNumber(drive);
      return d ? d->space : std::nullopt;
    });
    fake.On2F(0x150B, [this](dos::Registers& r) {
      const ScriptedDrive* d = ByNumber(uint8_t(r.cx + 1));
      if (cdExtensions_) r.bx = 0xADAD;
      r.ax = d ? d->cdCheckAx : 0;
    });
    fake.OnRealMode(0x21, 0x440D, [this](dos::RealModeCallStruct& call) {
      const ScriptedDrive* d = ByNumber(uint8_t(call.ebx));
      std::span<uint8_t> block = dos::ConventionalMemory(call.ds);
      if (!d || !d->serial || call.ecx != 0x0866 || block.size() < 25) {
        call.eax = 0x000F;
        call.flags |= dos::kCarryFlag;
        return true;
      }
      PutWord(block.data(), 0);
      PutDword(block.data() + 2, *d->serial);
      std::memcpy(block.data() + 6, "NO NAME    FAT16   ", 19);
      call.flags &= ~dos::kCarryFlag;
      return true;
    });
  }

 private:
  static void Fail(dos::Registers& r, uint16_t error) {
    r.ax = error;
    r.setCarry(true);
  }
  // One-based drive number (0 is the current drive, C here).
  const ScriptedDrive* ByNumber(uint8_t drive) const {
    const char letter = drive == 0 ? 'C' : char('A' + drive - 1);
    auto it = drives_.find(letter);
    return it == drives_.end() ? nullptr : &it->second;
  }

  std::map<char, ScriptedDrive> drives_;
  bool cdExtensions_;
};

// A fake DOS machine of its own with the drives, installed for the object's
// lifetime.
class ScriptedDrives : public DriveScript {
 public:
  explicit ScriptedDrives(std::map<char, ScriptedDrive> drives, bool cdExtensions = true)
      : DriveScript(std::move(drives), cdExtensions), use_(fake_) {
    InstallOn(fake_);
  }

  FakeDosMachine& fake() { return fake_; }

  // The logged requests of one kind: int 21h by AH or IOCTL AX.
  std::size_t CallCount(uint16_t function) const { return fake_.Calls(function).size(); }
  std::size_t SpaceRequests() const { return fake_.ExtendedDriveSpaceCalls().size(); }
  std::size_t CdChecks() const { return Count(FakeDosMachine::Kind::kInt2F); }
  std::size_t RealModeCalls() const { return Count(FakeDosMachine::Kind::kRealMode); }

 private:
  std::size_t Count(FakeDosMachine::Kind kind) const {
    std::size_t n = 0;
    for (const auto& request : fake_.Log()) n += request.kind == kind;
    return n;
  }

  FakeDosMachine fake_;
  dos::ScopedDosMachine use_;
};

}  // namespace sysinfo_test
