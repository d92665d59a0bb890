#include "platform/dos/drive_letters.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/dos/drive_table_cache.h"
#include "platform/linux/block_devices.h"
#include "platform/linux/file_system_types.h"
#include "platform/linux/mount_info.h"
#include "platform/rtl/ascii.h"

namespace dos {
namespace fs = std::filesystem;
namespace {

DriveHint HintOf(const host::MountEntry* mount, const std::optional<host::BlockDevice>& device) {
  if (device && device->floppy) return DriveHint::kFloppy;
  if (device && device->cdrom) return DriveHint::kCdRom;
  if (mount && host::IsNetworkFileSystem(mount->fsType)) return DriveHint::kNetwork;
  // A file system that a process serves, with no disk of its own, is
  // reached the way DOS reached a redirected drive; like a network one it
  // may stop answering, and is then a drive that is not ready, not a disk
  // without device parameters (a RAM disk).
  if (mount && !device && host::IsUserSpaceFileSystem(mount->fsType)) return DriveHint::kNetwork;
  if (mount && host::IsRamFileSystem(mount->fsType)) return DriveHint::kRam;
  if (device && device->removable) return DriveHint::kRemovable;
  return DriveHint::kFixed;
}

Drive MakeDrive(const host::MountEntry* mount, const std::optional<host::BlockDevice>& device) {
  Drive drive;
  if (mount) {
    drive.mountPoint = mount->mountPoint;
    drive.source = mount->source;
    drive.fsType = mount->fsType;
    drive.majorMinor = mount->majorMinor;
  }
  if (device) {
    drive.device = device->device;
    drive.disk = device->disk;
  }
  drive.hint = HintOf(mount, device);
  // Floppy and CD-ROM letters belong to the drive, whatever is mounted from it.
  if (device && (device->floppy || device->cdrom))
    drive.key = "device:" + device->disk;
  else if (mount)
    drive.key =
        "mount:" + std::to_string(mount->id) + ":" + mount->majorMinor + ":" + mount->mountPoint;
  return drive;
}

bool IsBelow(const std::string& path, const std::string& mountPoint) {
  if (mountPoint == "/") return path.starts_with("/");
  return path == mountPoint || (path.starts_with(mountPoint) && path[mountPoint.size()] == '/');
}

// Looking up a mount point crosses every mount above it, and a network file
// system among them can hang the lookup as well.
bool SpaceAnswersAtOnce(const Drive& drive, const std::vector<host::MountEntry>& mounts,
                        const std::vector<bool>& visible) {
  if (!host::AnswersSpaceFromMemory(drive.fsType)) return false;
  for (std::size_t i = 0; i < mounts.size(); ++i)
    if (visible[i] && mounts[i].mountPoint != drive.mountPoint &&
        IsBelow(drive.mountPoint, mounts[i].mountPoint) &&
        !host::AnswersSpaceFromMemory(mounts[i].fsType))
      return false;
  return true;
}

}  // namespace

const Drive* DriveTable::Find(char letter) const {
  const char upper = ascii::ToUpper(letter);
  for (const Drive& drive : drives)
    if (drive.letter == upper) return &drive;
  return nullptr;
}

DriveTable AssignDriveLetters(std::string_view mountinfo, const fs::path& sysRoot,
                              const DriveTable* previous) {
  const std::vector<host::MountEntry> mounts = host::ParseMountInfo(mountinfo);

  // Visible mounts: a later mount on the same point hides the earlier one.
  std::map<std::string, std::size_t> topmost;  // mount point -> index
  for (std::size_t i = 0; i < mounts.size(); ++i) topmost[mounts[i].mountPoint] = i;
  std::vector<bool> visible(mounts.size(), false);
  for (const auto& [point, index] : topmost) visible[index] = true;

  // Mounts that may get a letter: not pseudo, and not inside a pseudo tree.
  std::map<int, bool> unletterable;  // by mount id
  std::vector<bool> candidate(mounts.size(), false);
  for (std::size_t i = 0; i < mounts.size(); ++i) {
    const host::MountEntry& mount = mounts[i];
    auto parent = unletterable.find(mount.parentId);
    const bool excluded =
        host::IsPseudoFileSystem(mount.fsType) ||
        (mount.mountPoint != "/" && parent != unletterable.end() && parent->second);
    unletterable[mount.id] = excluded;
    candidate[i] = visible[i] && !excluded;
  }

  // Drives that want a letter, in the order they take free ones.
  std::vector<Drive> wanting;
  std::set<std::string> seenKeys;
  std::optional<Drive> root;
  for (std::size_t i = 0; i < mounts.size(); ++i) {
    if (!visible[i]) continue;
    const auto device = host::BlockDeviceOf(sysRoot, mounts[i]);
    if (mounts[i].mountPoint == "/") {
      root = MakeDrive(&mounts[i], device);
      root->letter = 'C';
      continue;
    }
    if (!candidate[i]) continue;
    Drive drive = MakeDrive(&mounts[i], device);
    if (seenKeys.insert(drive.key).second) wanting.push_back(std::move(drive));
  }
  std::vector<Drive> floppies;
  for (const host::BlockDevice& device : host::RemovableMediaDrives(sysRoot)) {
    Drive drive = MakeDrive(nullptr, device);
    if (!seenKeys.insert(drive.key).second) continue;
    (device.floppy ? floppies : wanting).push_back(std::move(drive));
  }
  // A mounted floppy is among `wanting`: floppies keep to A and B.
  for (auto it = wanting.begin(); it != wanting.end();) {
    if (it->hint == DriveHint::kFloppy) {
      floppies.push_back(std::move(*it));
      it = wanting.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(floppies.begin(), floppies.end(),
            [](const Drive& a, const Drive& b) { return a.disk < b.disk; });

  std::map<char, Drive> byLetter;
  if (root) byLetter['C'] = *root;
  for (std::size_t i = 0; i < floppies.size() && i < 2; ++i) {
    floppies[i].letter = char('A' + i);
    byLetter[floppies[i].letter] = floppies[i];
  }
  // Letters handed out before stay with their mount or device.
  std::vector<Drive> newcomers;
  for (Drive& drive : wanting) {
    const Drive* kept = nullptr;
    if (previous)
      for (const Drive& old : previous->drives)
        if (old.key == drive.key && old.letter >= 'D' && !byLetter.count(old.letter)) kept = &old;
    if (kept) {
      drive.letter = kept->letter;
      byLetter[drive.letter] = drive;
    } else {
      newcomers.push_back(std::move(drive));
    }
  }
  char next = 'D';
  for (Drive& drive : newcomers) {
    while (next <= 'Z' && byLetter.count(next)) ++next;
    if (next > 'Z') break;
    drive.letter = next;
    byLetter[next] = std::move(drive);
  }

  DriveTable table;
  std::map<std::string, char> letterOfMountPoint;
  for (auto& [letter, drive] : byLetter) {
    if (drive.mounted()) {
      letterOfMountPoint[drive.mountPoint] = letter;
      drive.spaceAnswersAtOnce = SpaceAnswersAtOnce(drive, mounts, visible);
    }
    table.drives.push_back(std::move(drive));
  }
  for (std::size_t i = 0; i < mounts.size(); ++i) {
    if (!visible[i]) continue;
    auto it = letterOfMountPoint.find(mounts[i].mountPoint);
    table.mounts.push_back(
        {mounts[i].mountPoint, it == letterOfMountPoint.end() ? '\0' : it->second});
  }
  return table;
}

std::optional<DrivePath> LocatePath(const DriveTable& table, const std::string& absolutePath,
                                    bool strict) {
  const VisibleMount* holder = nullptr;
  const VisibleMount* lettered = nullptr;
  for (const VisibleMount& mount : table.mounts) {
    if (!IsBelow(absolutePath, mount.mountPoint)) continue;
    if (!holder || mount.mountPoint.size() > holder->mountPoint.size()) holder = &mount;
    if (mount.letter && (!lettered || mount.mountPoint.size() > lettered->mountPoint.size()))
      lettered = &mount;
  }
  const VisibleMount* chosen = strict ? (holder && holder->letter ? holder : nullptr) : lettered;
  if (!chosen) return std::nullopt;
  std::string rest = absolutePath.substr(chosen->mountPoint == "/" ? 1 : chosen->mountPoint.size());
  while (rest.starts_with('/')) rest.erase(0, 1);
  while (rest.ends_with('/')) rest.pop_back();
  return DrivePath{chosen->letter, rest};
}

std::string DosPathText(const DrivePath& path) {
  std::string text = std::string(1, path.letter) + ":\\" + path.rest;
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

std::shared_ptr<const DriveTable> SharedDriveTable() {
  static DriveTableCache cache(ProcessDriveTableSources());
  return cache.Current();
}

DriveTable CurrentDriveTable() { return *SharedDriveTable(); }

}  // namespace dos
