/*
 * Classifies a drive by up to two DOS calls, and answers DRIVE_NONE as soon as one comes back with
 * the carry flag set.
 */
#include "platform/win/drive_type.h"

#include "platform/dos/dos_machine.h"

namespace win {
namespace {

dos::Registers DriveIoctl(uint16_t function, int drive0) {
  dos::Registers regs;
  regs.ax = function;
  // DOS counts drives from 1 here, with 0 for the default drive, so C goes from 2 to 3.
  regs.bx = uint16_t(drive0 + 1);
  dos::Machine().Int21(regs);
  return regs;
}

}  // namespace

uint16_t GetDriveType(int drive0) {
  if (drive0 < 0 || drive0 > 25) return DRIVE_NONE;
  const dos::Registers remote = DriveIoctl(0x4409, drive0);
  if (remote.carry()) return DRIVE_NONE;
  if (remote.dx & 0x1000) return DRIVE_REMOTE;
  const dos::Registers removable = DriveIoctl(0x4408, drive0);
  if (removable.carry()) return DRIVE_NONE;
  return removable.ax == 0 ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

}  // namespace win
