#include "sysinfo/drive_geometry_text.h"

#include "platform/rtl/short_string.h"
#include "sysinfo/device_params.h"
#include "sysinfo/drive_kind.h"
#include "sysinfo/media_id.h"

std::string DriveGeometryText(uint8_t drive) {
  const std::string none = " ";
  if (DriveKind(uint16_t(drive - 1)) == dkInvalid) return none;

  MediaIdRecord media;
  QueryMediaId(drive, media);  // a drive without a media ID shows serial number 0

  DeviceParamBlock block;
  if (!QueryDeviceParams(uint16_t(drive - 1), block)) return none;

  // Both counts are unsigned; their sum needs more than 32 bits.
  const uint64_t totalSectors = uint64_t(block.SmallTotalSectors()) + block.LargeTotalSectors();
  return CutText("Cyls=" + std::to_string(block.Cylinders()) +
                 " Heads=" + std::to_string(block.Heads()) +
                 " sec/trk=" + std::to_string(block.SectorsPerTrack()) +
                 " total sectors=" + std::to_string(totalSectors) + " Serial No is " +
                 std::to_string(media.SerialNumber));
}
