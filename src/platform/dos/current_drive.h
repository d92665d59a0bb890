#pragma once
// The current drive and the current directory of each drive, for the host's
// DOS machine (functions 19h, 0Eh, 47h, 3Bh).
//
// The current drive is the drive whose mount holds the process's working
// directory; its current directory is the rest of that path. Other drives
// remember the directory they had when they were last current (or were given
// with 3Bh), their root until then. Selecting a drive changes the working
// directory to that drive's directory.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/dos/dos_machine.h"
#include "platform/dos/drive_letters.h"

namespace dos {

// The drive of a one-based number (0 = the current drive); null for none. It
// shares the drive table it comes from.
std::shared_ptr<const Drive> DriveByNumber(uint8_t drive);

// The letter of the current drive and the working directory below its mount.
DrivePath CurrentDrivePath();

// A DOS path ("D:\DIR", "\DIR", "DIR\SUB", "..") as a Linux path, with the
// drive it names; nothing when the drive does not exist or has no mount.
struct ResolvedPath {
  char letter = 0;
  std::string linuxPath;
};
std::optional<ResolvedPath> ResolveDosPath(const std::string& dosPath);

void GetCurrentDrive(Registers& regs);      // 19h
void SelectDrive(Registers& regs);          // 0Eh
void GetCurrentDirectory(Registers& regs);  // 47h
void ChangeDirectory(Registers& regs);      // 3Bh

}  // namespace dos
