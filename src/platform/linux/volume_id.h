#pragma once
// The identity a file system carries: its UUID, its label and its type, as
// libblkid reads them from the device or udev's /dev/disk/by-* links name
// them.
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct VolumeId {
  // The UUID as blkid and udev write it: "ABCD-1234" on FAT, 16 hex digits
  // on NTFS, a 128-bit "d3f5a2b1-0c4e-..." on ext4 or btrfs; empty when the
  // file system has none.
  std::string uuid;
  std::string label;  // as the file system stores it; empty when it has none
  // The type and its version as blkid names them ("vfat" with "FAT32",
  // "ext4" with "1.0"); empty when unknown.
  std::string type;
  std::string version;
};

// A /dev/disk/by-* link name as the name it stands for: udev writes
// characters that are unsafe in a file name as \xHH.
std::string UnescapeLinkName(std::string_view name);

// What libblkid finds on /dev/<device> where the device can be read, else
// what the /dev/disk/by-uuid and by-label links say about it (no type then);
// nothing when neither knows the device.
std::optional<VolumeId> ProbeVolume(const std::string& device);

}  // namespace host
