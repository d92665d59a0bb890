// The mount table and the drive letters on any mountinfo text, over a small
// sysfs tree of our own (one disk, one USB stick, one CD-ROM and one floppy
// drive): letters ascending and unique within A-Z, C for the root, the same
// table letter for letter when made again from the same text, and each
// lettered mount found again under its own letter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/drive_letters.h"
#include "platform/linux/mount_info.h"

namespace fs = std::filesystem;

namespace {

fs::path sysRoot;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text << "\n";
}

// block/<disk> as sysfs has it, and dev/block/<major:minor> links to it.
void AddDisk(const std::string& disk, const std::string& majorMinor, bool removable,
             const std::string& scsiType = "0") {
  const fs::path dir = sysRoot / "devices" / disk;
  Write(dir / "removable", removable ? "1" : "0");
  Write(dir / "device" / "type", scsiType);
  fs::create_directories(sysRoot / "block");
  fs::create_directories(sysRoot / "dev" / "block");
  fs::create_directory_symlink(dir, sysRoot / "block" / disk);
  fs::create_directory_symlink(dir, sysRoot / "dev" / "block" / majorMinor);
}

void AddPartition(const std::string& disk, const std::string& part, const std::string& majorMinor) {
  const fs::path dir = sysRoot / "devices" / disk / part;
  Write(dir / "partition", "1");
  fs::create_directory_symlink(dir, sysRoot / "dev" / "block" / majorMinor);
}

bool SameLetters(const dos::DriveTable& a, const dos::DriveTable& b) {
  if (a.drives.size() != b.drives.size() || a.mounts.size() != b.mounts.size()) return false;
  for (std::size_t i = 0; i < a.drives.size(); ++i)
    if (a.drives[i].letter != b.drives[i].letter || a.drives[i].key != b.drives[i].key)
      return false;
  for (std::size_t i = 0; i < a.mounts.size(); ++i)
    if (a.mounts[i].letter != b.mounts[i].letter ||
        a.mounts[i].mountPoint != b.mounts[i].mountPoint)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sysRoot = fs::temp_directory_path() / ("kalimo-fuzz-sys-" + std::to_string(getpid()));
  fs::remove_all(sysRoot);
  AddDisk("sda", "8:0", false);
  AddPartition("sda", "sda1", "8:1");
  AddPartition("sda", "sda2", "8:2");
  AddDisk("sdb", "8:16", true);
  AddPartition("sdb", "sdb1", "8:17");
  AddDisk("sr0", "11:0", true, "5");
  AddDisk("fd0", "2:0", true);
  std::atexit([] { fs::remove_all(sysRoot); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view mountinfo(reinterpret_cast<const char*>(data), size);
  (void)host::ParseMountInfo(mountinfo);
  const dos::DriveTable table = dos::AssignDriveLetters(mountinfo, sysRoot);

  char last = 0;
  for (const dos::Drive& drive : table.drives) {
    if (drive.letter < 'A' || drive.letter > 'Z' || drive.letter <= last) std::abort();
    last = drive.letter;
    if (table.Find(drive.letter) != &drive) std::abort();
    if ((drive.letter == 'C') != (drive.mounted() && drive.mountPoint == "/")) std::abort();
  }

  // The same text again, with and without the table before it.
  if (!SameLetters(dos::AssignDriveLetters(mountinfo, sysRoot), table)) std::abort();
  if (!SameLetters(dos::AssignDriveLetters(mountinfo, sysRoot, &table), table)) std::abort();

  for (const dos::VisibleMount& mount : table.mounts) {
    if (!mount.letter || !mount.mountPoint.starts_with('/')) continue;
    const auto located = dos::LocatePath(table, mount.mountPoint, /*strict=*/true);
    if (!located || located->letter != mount.letter || !located->rest.empty()) std::abort();
    (void)dos::DosPathText(*located);
  }
  return 0;
}
