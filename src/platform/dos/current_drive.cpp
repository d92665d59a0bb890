#include "platform/dos/current_drive.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/dos/dos_errors.h"
#include "platform/linux/bounded_directory.h"
#include "platform/linux/working_directory.h"
#include "platform/rtl/ascii.h"

namespace dos {
namespace fs = std::filesystem;
namespace {

constexpr uint8_t kLastDrive = 26;

std::mutex stateMutex;
std::map<char, std::string> rememberedDirectories;  // by letter, below the mount, with slashes

bool IsWithin(const fs::path& path, const fs::path& mountPoint) {
  auto [end, ignored] =
      std::mismatch(mountPoint.begin(), mountPoint.end(), path.begin(), path.end());
  return end == mountPoint.end() || (std::next(end) == mountPoint.end() && end->empty());
}

std::string Join(const std::string& mountPoint, const std::string& rest) {
  if (rest.empty()) return mountPoint;
  return mountPoint == "/" ? "/" + rest : mountPoint + "/" + rest;
}

// Under stateMutex. The directory a drive that is not current had, as it
// was remembered, checked or not.
std::string RememberedDirectory(const Drive& drive) {
  auto it = rememberedDirectories.find(drive.letter);
  return it == rememberedDirectories.end() ? "" : it->second;
}

// Under stateMutex. The remembered directory while it still exists, else the
// root; nothing when the mount does not answer in time.
std::optional<std::string> CheckedRememberedDirectory(const Drive& drive) {
  const std::string rest = RememberedDirectory(drive);
  if (rest.empty()) return rest;
  const std::optional<host::DirectoryHandle> opened =
      host::OpenDirectoryBounded(Join(drive.mountPoint, rest), drive.key);
  if (!opened) return std::nullopt;
  return opened->valid() ? rest : "";
}

// Under stateMutex: makes an opened directory the working directory, keeping
// the directory of the drive that was current.
bool EnterWorkingDirectory(const host::DirectoryHandle& directory) {
  const DrivePath before = CurrentDrivePath();
  if (!directory.Enter()) return false;
  rememberedDirectories[before.letter] = before.rest;
  return true;
}

std::string TextInBuffer(const Registers& regs) {
  const char* text = reinterpret_cast<const char*>(regs.buffer.data());
  return std::string(text, strnlen(text, regs.buffer.size()));
}

void Fail(Registers& regs, uint16_t error) {
  regs.ax = error;
  regs.setCarry(true);
}

}  // namespace

DrivePath CurrentDrivePath() {
  const auto table = SharedDriveTable();
  if (auto located = LocatePath(*table, host::WorkingDirectory(), /*strict=*/false))
    return *located;
  return {'C', ""};
}

std::shared_ptr<const Drive> DriveByNumber(uint8_t drive) {
  if (drive > kLastDrive) return nullptr;
  const char letter = drive == 0 ? CurrentDrivePath().letter : char('A' + drive - 1);
  auto table = SharedDriveTable();
  const Drive* found = table->Find(letter);
  return found ? std::shared_ptr<const Drive>(std::move(table), found) : nullptr;
}

std::optional<ResolvedPath> ResolveDosPath(const std::string& dosPath) {
  const DrivePath current = CurrentDrivePath();
  std::string rest = dosPath;
  char letter = current.letter;
  if (rest.size() >= 2 && rest[1] == ':') {
    letter = ascii::ToUpper(rest[0]);
    rest.erase(0, 2);
  }
  const auto table = SharedDriveTable();
  const Drive* drive = table->Find(letter);
  if (!drive || !drive->mounted()) return std::nullopt;
  std::replace(rest.begin(), rest.end(), '\\', '/');

  fs::path base;
  if (rest.starts_with('/')) {
    base = drive->mountPoint;
    rest.erase(0, std::min(rest.find_first_not_of('/'), rest.size()));
  } else if (letter == current.letter) {
    base = host::WorkingDirectory();
  } else {
    std::lock_guard lock(stateMutex);
    const std::optional<std::string> remembered = CheckedRememberedDirectory(*drive);
    if (!remembered) return std::nullopt;
    base = Join(drive->mountPoint, *remembered);
  }
  const fs::path full = (rest.empty() ? base : base / rest).lexically_normal();
  // ".." stops at the drive's root, as it does in DOS.
  if (!IsWithin(full, drive->mountPoint)) return std::nullopt;
  std::string text = full.string();
  if (text.size() > 1 && text.ends_with('/')) text.pop_back();
  return ResolvedPath{letter, text};
}

void GetCurrentDrive(Registers& regs) { regs.setAl(uint8_t(CurrentDrivePath().letter - 'A')); }

void SelectDrive(Registers& regs) {
  regs.setAl(kLastDrive);
  if (regs.dl() >= kLastDrive) return;
  const char letter = char('A' + regs.dl());
  const auto table = SharedDriveTable();
  const Drive* drive = table->Find(letter);
  // A drive with nothing mounted (no disc) cannot be made current on Linux.
  if (!drive || !drive->mounted() || CurrentDrivePath().letter == letter) return;
  std::lock_guard lock(stateMutex);
  // The drive's root when its directory has gone; neither when the mount does
  // not answer in time.
  const std::string rest = RememberedDirectory(*drive);
  std::optional<host::DirectoryHandle> target =
      host::OpenDirectoryBounded(Join(drive->mountPoint, rest), drive->key);
  if (target && !target->valid() && !rest.empty())
    target = host::OpenDirectoryBounded(drive->mountPoint, drive->key);
  if (target) EnterWorkingDirectory(*target);
}

void GetCurrentDirectory(Registers& regs) {
  const std::shared_ptr<const Drive> drive = DriveByNumber(regs.dl());
  if (!drive || !drive->mounted()) return Fail(regs, kInvalidDrive);
  std::string rest;
  const DrivePath current = CurrentDrivePath();
  if (current.letter == drive->letter) {
    rest = current.rest;
  } else {
    std::lock_guard lock(stateMutex);
    rest = CheckedRememberedDirectory(*drive).value_or(RememberedDirectory(*drive));
  }
  std::replace(rest.begin(), rest.end(), '/', '\\');
  // DOS's buffer is 64 bytes; a caller may pass a larger one for the longer
  // paths of Linux. A path that does not fit is not cut short.
  if (rest.size() + 1 > regs.buffer.size()) return Fail(regs, kPathNotFound);
  std::memcpy(regs.buffer.data(), rest.c_str(), rest.size() + 1);
  regs.ax = 0x0100;
  regs.setCarry(false);
}

void ChangeDirectory(Registers& regs) {
  const std::string text = TextInBuffer(regs);
  if (text.empty()) return Fail(regs, kPathNotFound);
  const std::optional<ResolvedPath> target = ResolveDosPath(text);
  if (!target) return Fail(regs, kPathNotFound);
  const auto table = SharedDriveTable();
  const Drive* drive = table->Find(target->letter);
  if (!drive) return Fail(regs, kPathNotFound);
  // A mount that does not answer in time counts as a path that is not there.
  const std::optional<host::DirectoryHandle> directory =
      host::OpenDirectoryBounded(target->linuxPath, drive->key);
  if (!directory || !directory->valid()) return Fail(regs, kPathNotFound);
  std::lock_guard lock(stateMutex);
  if (target->letter == CurrentDrivePath().letter) {
    if (!EnterWorkingDirectory(*directory)) return Fail(regs, kPathNotFound);
  } else {
    // Another drive's directory changes without making it current.
    rememberedDirectories[target->letter] =
        fs::path(target->linuxPath).lexically_relative(drive->mountPoint).string();
    if (rememberedDirectories[target->letter] == ".") rememberedDirectories[target->letter] = "";
  }
  regs.setCarry(false);
}

}  // namespace dos
