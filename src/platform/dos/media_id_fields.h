#pragma once
// The fields of the media-ID block (IOCTL 440Dh, 0866h) that come from the
// file system's own identity: the volume serial number and the file-system
// type, as DOS shows them.
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// The volume serial number DOS would show for a file-system UUID as Linux
// writes it: a FAT-style "ABCD-1234" is 0xABCD1234; a 64-bit NTFS-style id
// (16 hex digits) gives its low 32 bits, as NTFS's own tools show it; any
// longer id, such as a 128-bit UUID of ext4 or btrfs, gives its first 32
// bits. 0 when the text holds no hex digits.
uint32_t SerialFromUuid(std::string_view uuid);

// The file-system type as DOS names it, from blkid's type and version: FAT
// by which FAT it is ("FAT32" for a "vfat" of version "FAT32"), any other
// type upper-cased ("EXT4"); empty when the type is unknown.
std::string DosFileSystemType(std::string_view type, std::string_view version);

}  // namespace dos
