#include "sysinfo/disk_space.h"

#include <optional>

#include "platform/dos/dos_machine.h"

namespace {

struct FreeSpaceAnswer {
  uint64_t bytesPerCluster = 0;
  uint64_t freeClusters = 0;
  uint64_t totalClusters = 0;
};

// DOS function 36h (get disk free space); AX = FFFFh for an invalid drive.
// The products are taken in 64 bits: the registers' own widths allow far
// more than 32 bits of bytes.
std::optional<FreeSpaceAnswer> AskFreeSpace(uint8_t drive) {
  dos::Registers regs;
  regs.setAh(0x36);
  regs.setDl(drive);
  dos::Machine().Int21(regs);
  if (regs.ax == 0xFFFF) return std::nullopt;
  return FreeSpaceAnswer{uint64_t(regs.ax) * regs.cx, regs.bx, regs.dx};
}

}  // namespace

int64_t DriveFreeBytes(uint8_t drive) {
  const auto answer = AskFreeSpace(drive);
  return answer ? int64_t(answer->bytesPerCluster * answer->freeClusters) : -1;
}

int64_t DriveTotalBytes(uint8_t drive) {
  const auto answer = AskFreeSpace(drive);
  return answer ? int64_t(answer->bytesPerCluster * answer->totalClusters) : -1;
}

long double FreeDiskPercent(uint8_t drive) {
  const int64_t total = DriveTotalBytes(drive);
  if (total <= 0) return 0.0L;
  const int64_t free = DriveFreeBytes(drive);
  // The drive can stop answering between the two requests.
  if (free < 0) return 0.0L;
  return static_cast<long double>(free) / total * 100.0L;
}
