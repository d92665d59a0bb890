/*
 * Plays audio CDs through libcdio, whose functions are looked up at run time. Open finds a drive,
 * reads its table of contents once with ReadToc and passes both the handle and the table to a
 * LinuxCdAudioDevice, which owns the handle from then on. The interface counts frames from
 * 00:00:00 while libcdio's LSNs start after the pregap, so track starts and play positions are
 * shifted by CDIO_PREGAP_SECTORS. Results of the drive commands become MCIERROR values in
 * ErrorOfDriverCode.
 */
#include "platform/mci/cd_audio_linux.h"

// cdio.h first: the audio and MMC headers use its types.
// clang-format off
#include <cdio/cdio.h>
#include <cdio/audio.h>
#include <cdio/mmc.h>
// clang-format on

#include "platform/linux/shared_library.h"

namespace mci {
namespace {

// The functions of libcdio used here, from the library opened when the CD
// device is first opened; none when it is missing.
struct CdioFunctions {
  // Each member bears its function's name so that KALIMO_FIND can use one word for both. The
  // leading :: is needed, as the plain name would mean the member itself.
  decltype(&::cdio_destroy) cdio_destroy = nullptr;
  decltype(&::cdio_lsn_to_msf) cdio_lsn_to_msf = nullptr;
  decltype(&::cdio_audio_play_msf) cdio_audio_play_msf = nullptr;
  decltype(&::cdio_audio_pause) cdio_audio_pause = nullptr;
  decltype(&::cdio_audio_resume) cdio_audio_resume = nullptr;
  decltype(&::cdio_audio_stop) cdio_audio_stop = nullptr;
  decltype(&::cdio_audio_read_subchannel) cdio_audio_read_subchannel = nullptr;
  decltype(&::cdio_msf_to_lba) cdio_msf_to_lba = nullptr;
  decltype(&::cdio_get_first_track_num) cdio_get_first_track_num = nullptr;
  decltype(&::cdio_get_num_tracks) cdio_get_num_tracks = nullptr;
  decltype(&::cdio_get_track_lsn) cdio_get_track_lsn = nullptr;
  decltype(&::cdio_get_track_format) cdio_get_track_format = nullptr;
  decltype(&::cdio_get_devices) cdio_get_devices = nullptr;
  decltype(&::cdio_free_device_list) cdio_free_device_list = nullptr;
  decltype(&::cdio_open_am) cdio_open_am = nullptr;
  // True only when every function was found. Open checks it before calling any of them, and a
  // device exists only after that check.
  bool complete = false;
};

const CdioFunctions& Cdio() {
  // Kept open for the life of the process, since the table below points into it.
  static const host::SharedLibrary library(KALIMO_LIBCDIO);
  static const CdioFunctions cdio = [] {
    CdioFunctions c;
#define KALIMO_FIND(function) library.Find(#function, c.function)
    c.complete = KALIMO_FIND(cdio_destroy) && KALIMO_FIND(cdio_lsn_to_msf) &&
                 KALIMO_FIND(cdio_audio_play_msf) && KALIMO_FIND(cdio_audio_pause) &&
                 KALIMO_FIND(cdio_audio_resume) && KALIMO_FIND(cdio_audio_stop) &&
                 KALIMO_FIND(cdio_audio_read_subchannel) && KALIMO_FIND(cdio_msf_to_lba) &&
                 KALIMO_FIND(cdio_get_first_track_num) && KALIMO_FIND(cdio_get_num_tracks) &&
                 KALIMO_FIND(cdio_get_track_lsn) && KALIMO_FIND(cdio_get_track_format) &&
                 KALIMO_FIND(cdio_get_devices) && KALIMO_FIND(cdio_free_device_list) &&
                 KALIMO_FIND(cdio_open_am);
#undef KALIMO_FIND
    return c;
  }();
  return cdio;
}

class LinuxCdAudioDevice : public CdAudioDevice {
 public:
  LinuxCdAudioDevice(CdIo_t* cdio, CdToc toc) : cdio_(cdio), toc_(std::move(toc)) {}
  ~LinuxCdAudioDevice() override { Cdio().cdio_destroy(cdio_); }

  CdToc Toc() override { return toc_; }

  MCIERROR Play(uint32_t fromFrame, uint32_t toFrame) override {
    // Refuses empty and reversed ranges, and starts inside the pregap, where the unsigned
    // subtraction below would wrap. Frame 150 becomes LSN 0, which libcdio writes as 00:02:00.
    if (toFrame <= fromFrame || fromFrame < CDIO_PREGAP_SECTORS) return kOutOfRange;
    msf_t from{}, to{};
    Cdio().cdio_lsn_to_msf(static_cast<lsn_t>(fromFrame - CDIO_PREGAP_SECTORS), &from);
    Cdio().cdio_lsn_to_msf(static_cast<lsn_t>(toFrame - CDIO_PREGAP_SECTORS), &to);
    return ErrorOfDriverCode(Cdio().cdio_audio_play_msf(cdio_, &from, &to));
  }

  MCIERROR Pause() override { return ErrorOfDriverCode(Cdio().cdio_audio_pause(cdio_)); }
  MCIERROR Resume() override { return ErrorOfDriverCode(Cdio().cdio_audio_resume(cdio_)); }
  MCIERROR Stop() override { return ErrorOfDriverCode(Cdio().cdio_audio_stop(cdio_)); }

  CdStatus Status() override {
    cdio_subchannel_t subchannel{};
    // A failed read is reported as stopped at frame 0, not as an error.
    if (Cdio().cdio_audio_read_subchannel(cdio_, &subchannel) != DRIVER_OP_SUCCESS) return {};
    CdStatus status;
    // No pregap shift here: libcdio's LBA already counts from 00:00:00, so 00:02:00 gives 150.
    status.frame = static_cast<uint32_t>(Cdio().cdio_msf_to_lba(&subchannel.abs_addr));
    // Any other audio status, such as a finished play, leaves the state at kStopped.
    if (subchannel.audio_status == CDIO_MMC_READ_SUB_ST_PLAY)
      status.state = CdPlayState::kPlaying;
    else if (subchannel.audio_status == CDIO_MMC_READ_SUB_ST_PAUSED)
      status.state = CdPlayState::kPaused;
    return status;
  }

 private:
  CdIo_t* cdio_;
  CdToc toc_;
};

// The table of contents, or nothing when the drive holds no readable disc.
bool ReadToc(CdIo_t* cdio, CdToc& toc) {
  const track_t first = Cdio().cdio_get_first_track_num(cdio);
  const track_t count = Cdio().cdio_get_num_tracks(cdio);
  // On a false answer `toc` may already hold some tracks, so the caller has to discard it.
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) return false;
  for (track_t number = first; number < first + count; ++number) {
    const lsn_t start = Cdio().cdio_get_track_lsn(cdio, number);
    // Checked before the shift, because the invalid marker plus the pregap would pass for a
    // position.
    if (start == CDIO_INVALID_LSN) return false;
    toc.tracks.push_back({number, static_cast<uint32_t>(start + CDIO_PREGAP_SECTORS),
                          Cdio().cdio_get_track_format(cdio, number) == TRACK_FORMAT_AUDIO});
  }
  // The lead-out has a track number of its own; its start is where the last track ends.
  const lsn_t leadOut = Cdio().cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
  if (leadOut == CDIO_INVALID_LSN) return false;
  toc.leadOutFrame = static_cast<uint32_t>(leadOut + CDIO_PREGAP_SECTORS);
  return true;
}

}  // namespace

MCIERROR ErrorOfDriverCode(int driverCode) {
  switch (driverCode) {
    case DRIVER_OP_SUCCESS:
      return kNoError;
    case DRIVER_OP_UNSUPPORTED:
    case DRIVER_OP_NO_DRIVER:
      return kUnsupportedFunction;
    case DRIVER_OP_BAD_PARAMETER:
      return kOutOfRange;
    case DRIVER_OP_UNINIT:
      return kInvalidDeviceId;
    // Every remaining code, including ones unknown here, counts as a hardware error.
    default:
      return kHardware;
  }
}

std::unique_ptr<CdAudioDevice> LinuxCdAudioDriver::Open(MCIERROR& error) {
  // Must come first: with an incomplete library some of the pointers used below are null.
  if (!Cdio().complete) {
    error = kCannotLoadDriver;
    return nullptr;
  }
  // The search only looks at device nodes (read-only, non-blocking opens).
  char** devices = Cdio().cdio_get_devices(DRIVER_LINUX);
  // The list ends with a null pointer, so an empty one can still be an allocation that has to be
  // freed.
  if (!devices || !devices[0]) {
    if (devices) Cdio().cdio_free_device_list(devices);
    error = kDeviceNotInstalled;
    return nullptr;
  }
  // "IOCTL" opens the node read-only; the audio ioctls need no more.
  CdIo_t* cdio = Cdio().cdio_open_am(devices[0], DRIVER_LINUX, "IOCTL");
  // Freed only after the open, which reads the device name from the list.
  Cdio().cdio_free_device_list(devices);
  if (!cdio) {
    error = kCannotLoadDriver;
    return nullptr;
  }
  CdToc toc;
  if (!ReadToc(cdio, toc)) {
    // No device object owns the handle yet, so it has to be released here.
    Cdio().cdio_destroy(cdio);
    error = kDeviceNotReady;
    return nullptr;
  }
  error = kNoError;
  return std::make_unique<LinuxCdAudioDevice>(cdio, std::move(toc));
}

LinuxCdAudioDriver& LinuxCdAudio() {
  static LinuxCdAudioDriver driver;
  return driver;
}

}  // namespace mci
