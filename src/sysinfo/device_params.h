#pragma once
// The device parameters of a block device: DOS generic IOCTL 440Dh, category
// 08h (disk drive), minor code 60h (get device parameters).
#include <array>
#include <cstdint>

// The 7-byte header and the 31-byte parameter area DOS fills, little-endian.
// The special-functions byte at offset 0 goes out as 0: report the drive's
// default parameters, so no disk needs to be in the drive.
struct DeviceParamBlock {
  static constexpr std::size_t kSize = 38;
  std::array<uint8_t, kSize> bytes{};

  uint8_t DeviceType() const { return bytes[1]; }
  uint16_t Cylinders() const { return Word(4); }
  uint16_t SmallTotalSectors() const { return Word(15); }
  uint16_t SectorsPerTrack() const { return Word(20); }
  uint16_t Heads() const { return Word(22); }
  uint32_t LargeTotalSectors() const { return uint32_t(Word(28)) | uint32_t(Word(30)) << 16; }

 private:
  uint16_t Word(std::size_t offset) const { return bytes[offset] | bytes[offset + 1] << 8; }
};

// Device types the request reports.
inline constexpr uint8_t kDeviceTypeFixedDisk = 5;
// 0-4 and 7-9: the 5.25-inch, 3.5-inch and 2.88 MB floppy drive types.
bool IsFloppyDeviceType(uint8_t deviceType);

// Zero-fills the block and asks DOS for the device parameters of a zero-based
// drive (0 = A); true when DOS answers with carry clear.
bool QueryDeviceParams(uint16_t drive0, DeviceParamBlock& block);
