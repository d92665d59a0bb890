#pragma once
// DOS function 36h (get disk free space) on the host's drives, and the space
// of a drive of the table that it and the other drive requests ask for.
//
// The space comes from the host (platform/linux/file_system_space.h), which
// bounds a query on a mount that may hang: a drive that does not answer in
// time counts as one that cannot be read.
#include <cstdint>
#include <optional>

#include "platform/dos/dos_machine.h"
#include "platform/dos/drive_letters.h"
#include "platform/dos/drive_space.h"

namespace dos {

// Free and total space of a drive of the table: directly where that cannot
// hang, through the process's bounded query otherwise; nothing for a drive
// with nothing mounted or one that cannot be read.
std::optional<DiskSpace> MountSpace(const Drive& drive);

// The same for a one-based drive (0 = the current drive) on this machine;
// nothing for a drive that does not exist or cannot be read.
std::optional<DiskSpace> HostDriveSpace(uint8_t drive);

// DOS function 36h's answer for these figures: AX sectors per cluster, BX
// free clusters, CX bytes per sector (512), DX total clusters. Clusters grow
// to at most 64 sectors (a 32 KB cluster, so that AX x CX fits 16 bits); a
// larger disk shows at most 65535 clusters, the 2 GB DOS itself reported.
void PutFreeSpace(const DiskSpace& space, Registers& regs);

// 36h with DL = one-based drive (0 = current); AX = FFFFh for a drive that
// does not exist or cannot be read.
void GetDiskFreeSpace(Registers& regs);

}  // namespace dos
