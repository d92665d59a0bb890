/*
 * Starts from the Windows drive type and asks the CD-ROM check or the device parameters only in
 * the branch that needs them.
 */
#include "sysinfo/drive_kind.h"

#include "platform/win/drive_type.h"
#include "sysinfo/cd_rom_check.h"
#include "sysinfo/device_params.h"

uint16_t DriveKind(uint16_t drive0) {
  DeviceParamBlock block;
  switch (win::GetDriveType(drive0)) {
    case win::DRIVE_REMOTE:
      return IsCdRomDrive(drive0) ? dkCdRom : dkNetwork;
    case win::DRIVE_REMOVABLE:
      // A failed query short-circuits, so block is read only after it succeeded.
      return QueryDeviceParams(drive0, block) && IsFloppyDeviceType(block.DeviceType())
                 ? dkFloppy
                 : dkRemovable;
    case win::DRIVE_FIXED:
      return QueryDeviceParams(drive0, block) && block.DeviceType() == kDeviceTypeFixedDisk
                 ? dkFixed
                 : dkRamDisk;
    default:
      return dkInvalid;
  }
}
