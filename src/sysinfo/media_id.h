#pragma once
// The media ID of a drive: DOS generic IOCTL 440Dh, category 08h, minor code
// 66h (get media ID), run in real mode through the DPMI host with a block of
// conventional memory.
#include <cstdint>
#include <string>

struct MediaIdRecord {
  uint16_t InfoLevel = 0;
  int32_t SerialNumber = 0;
  std::string VolumeLabel;     // at most 11 characters
  std::string FileSystemType;  // at most 8 characters, trailing spaces kept
};

// Clears the record, then fills it for a one-based drive (1 = A). False, with
// the record left clear, when there is no conventional memory, the DPMI host
// fails or DOS refuses.
bool QueryMediaId(uint16_t drive, MediaIdRecord& record);
