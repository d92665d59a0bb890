#pragma once
// The identity of a file system as DOS's media-ID request reports it: a
// 32-bit volume serial number, a label and a file-system type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct VolumeId {
  uint32_t serial = 0;
  std::string label;   // as the file system stores it; empty when it has none
  std::string fsType;  // "FAT32", "EXT4", ...; empty when unknown
};

// The volume serial number DOS would show for a file-system UUID as Linux
// writes it: a FAT-style "ABCD-1234" is 0xABCD1234; a 64-bit NTFS-style id
// (16 hex digits) gives its low 32 bits, as NTFS's own tools show it; any
// longer id, such as a 128-bit UUID of ext4 or btrfs, gives its first 32
// bits. 0 when the text holds no hex digits.
uint32_t SerialFromUuid(std::string_view uuid);

// A /dev/disk/by-* link name as the name it stands for: udev writes
// characters that are unsafe in a file name as \xHH.
std::string UnescapeLinkName(std::string_view name);

// What libblkid finds on /dev/<device> where the device can be read, else
// what the /dev/disk/by-uuid and by-label links say about it; nothing when
// neither knows the device.
std::optional<VolumeId> ProbeVolume(const std::string& device);

}  // namespace host
