/*
 * Forwards a drive's space query to the DOS machine in use.
 */
#include "platform/dos/drive_space.h"

#include "platform/dos/dos_machine.h"

namespace dos {

std::optional<DiskSpace> DriveSpace(uint8_t drive) { return Machine().ExtendedDriveSpace(drive); }

}  // namespace dos
