#pragma once
// The machine's CD drive as an audio player: the first CD drive that libcdio
// finds, or the drive or disc image (.cue/.bin, .toc) that KALIMO_CD_DEVICE
// names, opened read-only. Where the desktop's sound server answers, the
// disc's audio sectors are read and streamed to it (cd_stream.h); else the
// drive plays through its own audio output (the CD-ROM audio ioctls), and
// stderr says so once.
//
// An opened drive stays open until it is destroyed. Destroying it sends
// nothing to the drive, nor stops the stream: a disc that plays goes on
// playing, and a drive opened again carries on with it. The stream ends with
// the process.
//
// Positions are frames of the disc's address space, 75 a second, counted from
// 00:00:00 (the first track usually starts at frame 150, two seconds in).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// The frames before the first track's start that the drive's own (logical
// sector) numbers do not count.
inline constexpr uint32_t kCdPregapFrames = 150;

struct CdDiscTrack {
  uint8_t number = 0;
  uint32_t startFrame = 0;
  bool audio = true;
};

// The disc's table of contents: its tracks in order and where the last ends.
struct CdTableOfContents {
  std::vector<CdDiscTrack> tracks;
  uint32_t leadOutFrame = 0;
};

// What a drive command answers: libcdio's driver return codes, by name (the
// values are libcdio's own). A drive may answer a code not named here.
enum class CdDriverCode : int {
  kSuccess = 0,
  kError = -1,
  kUnsupported = -2,
  kUninitialised = -3,
  kNotPermitted = -4,
  kBadParameter = -5,
  kBadPointer = -6,
  kNoDriver = -7,
  kSenseData = -8,
};

enum class CdDriveState { kStopped, kPlaying, kPaused };

struct CdDriveStatus {
  CdDriveState state = CdDriveState::kStopped;
  uint32_t frame = 0;  // where the drive plays or stopped; 0 when it does not say
  // Why the last play stopped before its end (a read that failed or hung);
  // kSuccess when it did not.
  CdDriverCode failure = CdDriverCode::kSuccess;
};

class CdDrive {
 public:
  virtual ~CdDrive() = default;
  virtual CdTableOfContents Toc() = 0;
  // Plays from `fromFrame` up to (not including) `toFrame`; kBadParameter
  // for an empty stretch or one that starts before kCdPregapFrames. Drives
  // without their own audio output answer kUnsupported.
  virtual CdDriverCode Play(uint32_t fromFrame, uint32_t toFrame) = 0;
  virtual CdDriverCode Pause() = 0;
  virtual CdDriverCode Resume() = 0;
  virtual CdDriverCode Stop() = 0;
  // What the drive reports; stopped at frame 0 when it reports nothing.
  virtual CdDriveStatus Status() = 0;
};

// Why no drive could be opened.
enum class CdOpenFailure {
  kNone,
  kNoLibrary,   // libcdio is missing or lacks a function used here
  kNoDrive,     // the machine has no CD drive
  kCannotOpen,  // the drive's device could not be opened
  kNoDisc,      // the drive holds no readable disc
};

class CdDriveOpener {
 public:
  virtual ~CdDriveOpener() = default;
  // Opens the drive and reads the disc's table of contents, waiting until it
  // has. Null, with the reason in `failure`, when there is no drive, it
  // cannot be opened or it holds no readable disc.
  virtual std::unique_ptr<CdDrive> Open(CdOpenFailure& failure) = 0;
};

// The drive or disc image the user chose (KALIMO_CD_DEVICE); empty for the
// first CD drive.
std::string ChosenCdDevice();

// Opens `device` (a drive's device, a .cue, .bin or .toc image; empty for the
// machine's first CD drive) through libcdio, in this process.
std::unique_ptr<CdDrive> OpenCdDevice(const std::string& device, CdOpenFailure& failure);

// The machine's drives, through libcdio (opened when first needed), in this
// process: the chosen device.
CdDriveOpener& LibcdioDrives();

// The machine's drives as the program uses them: through the probe process
// (probe_cd.h), where a drive that stops answering cannot hold the program;
// in this process when there is no probe.
CdDriveOpener& CdDrives();

// The file name of the CD library that CdDrives opens ("libcdio.so.19").
const char* CdLibraryName();

}  // namespace host
