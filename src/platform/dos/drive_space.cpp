#include "platform/dos/drive_space.h"

#include <array>

#include "platform/dos/dos_machine.h"

namespace dos {

std::optional<DiskSpace> DriveSpace(uint8_t drive) {
  std::array<uint8_t, kDriveSpace64Size> answer{};
  Registers regs;
  regs.ax = kDriveSpace64;
  regs.setDl(drive);
  regs.buffer = answer;
  Machine().Int21(regs);
  if (regs.carry()) return std::nullopt;
  auto read64 = [&](std::size_t at) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | answer[at + i];
    return value;
  };
  return DiskSpace{read64(0), read64(8), 0};
}

}  // namespace dos
