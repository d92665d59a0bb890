#pragma once
// Media Control Interface error codes and their texts.
//
// Every device command answers 0 for success or one of these codes. The
// numbering follows the interface's own scheme: general errors count up from
// 256, errors particular to one kind of device from 512.
#include <cstdint>
#include <string>

namespace mci {

using MCIERROR = uint32_t;

inline constexpr MCIERROR kNoError = 0;
inline constexpr MCIERROR kErrorBase = 256;
inline constexpr MCIERROR kInvalidDeviceId = kErrorBase + 1;
inline constexpr MCIERROR kHardware = kErrorBase + 6;
inline constexpr MCIERROR kInvalidDeviceName = kErrorBase + 7;
inline constexpr MCIERROR kCannotLoadDriver = kErrorBase + 10;
inline constexpr MCIERROR kDeviceNotReady = kErrorBase + 20;
inline constexpr MCIERROR kDriverError = kErrorBase + 22;
inline constexpr MCIERROR kOutOfRange = kErrorBase + 26;
inline constexpr MCIERROR kUnsupportedFunction = kErrorBase + 46;
inline constexpr MCIERROR kDeviceNotInstalled = kErrorBase + 50;

// Errors of the CD audio device.
inline constexpr MCIERROR kCdErrorBase = 512;
inline constexpr MCIERROR kCdNoAudioTracks = kCdErrorBase + 1;
// The library that drives CD drives is not installed.
inline constexpr MCIERROR kCdLibraryMissing = kCdErrorBase + 2;

// Puts the text of `code` into `text` and answers true; answers false and
// leaves `text` empty for a code that has no text.
bool GetErrorString(MCIERROR code, std::string& text);

}  // namespace mci
