#include "platform/linux/cd_drive.h"

// cdio.h first: the audio and MMC headers use its types.
// clang-format off
#include <cdio/cdio.h>
#include <cdio/audio.h>
#include <cdio/mmc.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
// clang-format on

#include <errno.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/linux/cd_stream.h"
#include "platform/linux/shared_library.h"

namespace host {
namespace {

static_assert(kCdPregapFrames == CDIO_PREGAP_SECTORS);
static_assert(static_cast<int>(CdDriverCode::kSuccess) == DRIVER_OP_SUCCESS);
static_assert(static_cast<int>(CdDriverCode::kError) == DRIVER_OP_ERROR);
static_assert(static_cast<int>(CdDriverCode::kUnsupported) == DRIVER_OP_UNSUPPORTED);
static_assert(static_cast<int>(CdDriverCode::kUninitialised) == DRIVER_OP_UNINIT);
static_assert(static_cast<int>(CdDriverCode::kNotPermitted) == DRIVER_OP_NOT_PERMITTED);
static_assert(static_cast<int>(CdDriverCode::kBadParameter) == DRIVER_OP_BAD_PARAMETER);
static_assert(static_cast<int>(CdDriverCode::kBadPointer) == DRIVER_OP_BAD_POINTER);
static_assert(static_cast<int>(CdDriverCode::kNoDriver) == DRIVER_OP_NO_DRIVER);
static_assert(static_cast<int>(CdDriverCode::kSenseData) == DRIVER_OP_MMC_SENSE_DATA);

// The functions of libcdio used here, from the library opened when the CD
// device is first opened; none when it is missing.
struct CdioFunctions {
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
  decltype(&::cdio_open) cdio_open = nullptr;
  decltype(&::cdio_read_audio_sectors) cdio_read_audio_sectors = nullptr;
  bool complete = false;
};

const CdioFunctions& Cdio() {
  static const SharedLibrary library(KALIMO_LIBCDIO);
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
                 KALIMO_FIND(cdio_open_am) && KALIMO_FIND(cdio_open) &&
                 KALIMO_FIND(cdio_read_audio_sectors);
#undef KALIMO_FIND
    return c;
  }();
  return cdio;
}

CdDriverCode CodeOf(driver_return_code_t code) { return static_cast<CdDriverCode>(code); }

// The paranoia library's functions (its reads compare overlapping reads and
// read again where a scratch gives different answers), from the libraries
// opened at the first play; none when one is missing: the disc is then read
// plainly.
struct ParanoiaFunctions {
  decltype(&::cdio_cddap_identify_cdio) cdio_cddap_identify_cdio = nullptr;
  decltype(&::cdio_cddap_open) cdio_cddap_open = nullptr;
  decltype(&::cdio_cddap_close_no_free_cdio) cdio_cddap_close_no_free_cdio = nullptr;
  decltype(&::cdio_paranoia_init) cdio_paranoia_init = nullptr;
  decltype(&::cdio_paranoia_free) cdio_paranoia_free = nullptr;
  decltype(&::cdio_paranoia_modeset) cdio_paranoia_modeset = nullptr;
  decltype(&::cdio_paranoia_seek) cdio_paranoia_seek = nullptr;
  decltype(&::cdio_paranoia_read_limited) cdio_paranoia_read_limited = nullptr;
  bool complete = false;
};

const ParanoiaFunctions& Paranoia() {
  static const SharedLibrary cdda(KALIMO_LIBCDIO_CDDA);
  static const SharedLibrary paranoia(KALIMO_LIBCDIO_PARANOIA);
  static const ParanoiaFunctions functions = [] {
    ParanoiaFunctions f;
#define KALIMO_FIND(library, function) library.Find(#function, f.function)
    f.complete =
        KALIMO_FIND(cdda, cdio_cddap_identify_cdio) && KALIMO_FIND(cdda, cdio_cddap_open) &&
        KALIMO_FIND(cdda, cdio_cddap_close_no_free_cdio) &&
        KALIMO_FIND(paranoia, cdio_paranoia_init) && KALIMO_FIND(paranoia, cdio_paranoia_free) &&
        KALIMO_FIND(paranoia, cdio_paranoia_modeset) && KALIMO_FIND(paranoia, cdio_paranoia_seek) &&
        KALIMO_FIND(paranoia, cdio_paranoia_read_limited);
#undef KALIMO_FIND
    return f;
  }();
  return functions;
}

// Reads a disc's audio for the stream's worker (one thread): through the
// paranoia library where it is there and takes the disc, else plainly. It
// shares the drive, so a drive closed while a read hangs stays valid for it.
class AudioReader {
 public:
  explicit AudioReader(std::shared_ptr<CdIo_t> cdio) : cdio_(std::move(cdio)) {}
  ~AudioReader() {
    if (paranoia_) Paranoia().cdio_paranoia_free(paranoia_);
    if (drive_) Paranoia().cdio_cddap_close_no_free_cdio(drive_);
  }
  AudioReader(const AudioReader&) = delete;
  AudioReader& operator=(const AudioReader&) = delete;

  CdDriverCode Read(uint32_t frame, uint32_t count, uint8_t* out) {
    const lsn_t first = static_cast<lsn_t>(frame - CDIO_PREGAP_SECTORS);
    if (!tried_) Start();
    if (!paranoia_) return CodeOf(Cdio().cdio_read_audio_sectors(cdio_.get(), out, first, count));
    if (first != cursor_) Paranoia().cdio_paranoia_seek(paranoia_, first, SEEK_SET);
    for (uint32_t i = 0; i < count; ++i) {
      // A sector that still differs after the retries is skipped over.
      const int16_t* sector = Paranoia().cdio_paranoia_read_limited(paranoia_, nullptr, kRetries);
      if (!sector) {
        cursor_ = -1;
        return CdDriverCode::kError;
      }
      std::memcpy(out + std::size_t(i) * kCdSectorBytes, sector, kCdSectorBytes);
    }
    cursor_ = first + static_cast<lsn_t>(count);
    return CdDriverCode::kSuccess;
  }

 private:
  static constexpr int kRetries = 3;

  void Start() {
    tried_ = true;
    if (!Paranoia().complete) return;
    drive_ = Paranoia().cdio_cddap_identify_cdio(cdio_.get(), CDDA_MESSAGE_FORGETIT, nullptr);
    if (!drive_) return;
    if (Paranoia().cdio_cddap_open(drive_) != 0) return;
    paranoia_ = Paranoia().cdio_paranoia_init(drive_);
    if (paranoia_)
      Paranoia().cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
  }

  std::shared_ptr<CdIo_t> cdio_;
  bool tried_ = false;
  cdrom_drive_t* drive_ = nullptr;
  cdrom_paranoia_t* paranoia_ = nullptr;
  lsn_t cursor_ = -1;
};

// Said once a process: the drive's own output is all there is.
void TellAnalogueOnce() {
  static bool told = false;
  if (told) return;
  told = true;
  std::fprintf(stderr,
               "%s: no sound server is reachable: the CD plays through the drive's own audio "
               "output\n",
               program_invocation_short_name);
}

class LinuxCdDrive : public CdDrive {
 public:
  LinuxCdDrive(std::shared_ptr<CdIo_t> cdio, CdTableOfContents toc)
      : cdio_(std::move(cdio)), toc_(std::move(toc)) {}

  CdTableOfContents Toc() override { return toc_; }

  CdDriverCode Play(uint32_t fromFrame, uint32_t toFrame) override {
    if (toFrame <= fromFrame || fromFrame < CDIO_PREGAP_SECTORS) return CdDriverCode::kBadParameter;
    if (!analogue_) {
      const CdDriverCode code = ProcessCdStream().Play(Reader(), fromFrame, toFrame);
      if (code != CdDriverCode::kNoDriver) {
        digital_ = true;
        return code;
      }
      TellAnalogueOnce();
      analogue_ = true;
    }
    msf_t from{}, to{};
    Cdio().cdio_lsn_to_msf(static_cast<lsn_t>(fromFrame - CDIO_PREGAP_SECTORS), &from);
    Cdio().cdio_lsn_to_msf(static_cast<lsn_t>(toFrame - CDIO_PREGAP_SECTORS), &to);
    return CodeOf(Cdio().cdio_audio_play_msf(cdio_.get(), &from, &to));
  }

  CdDriverCode Pause() override {
    if (Streamed()) return ProcessCdStream().Pause();
    return CodeOf(Cdio().cdio_audio_pause(cdio_.get()));
  }
  CdDriverCode Resume() override {
    if (Streamed()) return ProcessCdStream().Resume();
    return CodeOf(Cdio().cdio_audio_resume(cdio_.get()));
  }
  CdDriverCode Stop() override {
    if (Streamed()) return ProcessCdStream().Stop();
    return CodeOf(Cdio().cdio_audio_stop(cdio_.get()));
  }

  CdDriveStatus Status() override {
    if (Streamed()) return ProcessCdStream().Status();
    cdio_subchannel_t subchannel{};
    if (Cdio().cdio_audio_read_subchannel(cdio_.get(), &subchannel) != DRIVER_OP_SUCCESS) return {};
    CdDriveStatus status;
    status.frame = static_cast<uint32_t>(Cdio().cdio_msf_to_lba(&subchannel.abs_addr));
    if (subchannel.audio_status == CDIO_MMC_READ_SUB_ST_PLAY)
      status.state = CdDriveState::kPlaying;
    else if (subchannel.audio_status == CDIO_MMC_READ_SUB_ST_PAUSED)
      status.state = CdDriveState::kPaused;
    return status;
  }

 private:
  // The stream has this drive's commands once it played here, and those of a
  // drive opened again while a stream from before plays.
  bool Streamed() { return !analogue_ && (digital_ || ProcessCdStream().Active()); }

  // Reads from the disc this drive holds, one reader for all its plays.
  CdSectorReader Reader() {
    if (!reader_) reader_ = std::make_shared<AudioReader>(cdio_);
    return [reader = reader_](uint32_t frame, uint32_t count, uint8_t* out) {
      return reader->Read(frame, count, out);
    };
  }

  std::shared_ptr<CdIo_t> cdio_;
  std::shared_ptr<AudioReader> reader_;
  CdTableOfContents toc_;
  bool digital_ = false;   // played through the sound server
  bool analogue_ = false;  // no sound server: played by the drive itself
};

// The table of contents, or nothing when the drive holds no readable disc.
bool ReadToc(CdIo_t* cdio, CdTableOfContents& toc) {
  const track_t first = Cdio().cdio_get_first_track_num(cdio);
  const track_t count = Cdio().cdio_get_num_tracks(cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) return false;
  for (track_t number = first; number < first + count; ++number) {
    const lsn_t start = Cdio().cdio_get_track_lsn(cdio, number);
    if (start == CDIO_INVALID_LSN) return false;
    toc.tracks.push_back({number, static_cast<uint32_t>(start + CDIO_PREGAP_SECTORS),
                          Cdio().cdio_get_track_format(cdio, number) == TRACK_FORMAT_AUDIO});
  }
  const lsn_t leadOut = Cdio().cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
  if (leadOut == CDIO_INVALID_LSN) return false;
  toc.leadOutFrame = static_cast<uint32_t>(leadOut + CDIO_PREGAP_SECTORS);
  return true;
}

// The drive's or image's handle; null when it cannot be opened.
CdIo_t* OpenHandle(const std::string& device, CdOpenFailure& failure) {
  if (!device.empty()) {
    // A device node opens as a drive (the audio ioctls need no more than
    // read-only), anything else as a disc image, by its kind.
    struct stat node {};
    const bool isDevice =
        ::stat(device.c_str(), &node) == 0 && (S_ISBLK(node.st_mode) || S_ISCHR(node.st_mode));
    CdIo_t* cdio = isDevice ? Cdio().cdio_open_am(device.c_str(), DRIVER_LINUX, "IOCTL")
                            : Cdio().cdio_open(device.c_str(), DRIVER_UNKNOWN);
    if (!cdio) failure = CdOpenFailure::kCannotOpen;
    return cdio;
  }
  // The search only looks at device nodes (read-only, non-blocking opens).
  char** devices = Cdio().cdio_get_devices(DRIVER_LINUX);
  if (!devices || !devices[0]) {
    if (devices) Cdio().cdio_free_device_list(devices);
    failure = CdOpenFailure::kNoDrive;
    return nullptr;
  }
  // "IOCTL" opens the node read-only; the audio ioctls need no more.
  CdIo_t* cdio = Cdio().cdio_open_am(devices[0], DRIVER_LINUX, "IOCTL");
  Cdio().cdio_free_device_list(devices);
  if (!cdio) failure = CdOpenFailure::kCannotOpen;
  return cdio;
}

class LinuxCdDriveOpener : public CdDriveOpener {
 public:
  std::unique_ptr<CdDrive> Open(CdOpenFailure& failure) override {
    return OpenCdDevice(ChosenCdDevice(), failure);
  }
};

}  // namespace

std::string ChosenCdDevice() {
  const char* device = std::getenv("KALIMO_CD_DEVICE");
  return device ? device : "";
}

std::unique_ptr<CdDrive> OpenCdDevice(const std::string& device, CdOpenFailure& failure) {
  if (!Cdio().complete) {
    failure = CdOpenFailure::kNoLibrary;
    return nullptr;
  }
  CdIo_t* handle = OpenHandle(device, failure);
  if (!handle) return nullptr;
  std::shared_ptr<CdIo_t> cdio(handle, [](CdIo_t* opened) { Cdio().cdio_destroy(opened); });
  CdTableOfContents toc;
  if (!ReadToc(cdio.get(), toc)) {
    failure = CdOpenFailure::kNoDisc;
    return nullptr;
  }
  failure = CdOpenFailure::kNone;
  return std::make_unique<LinuxCdDrive>(std::move(cdio), std::move(toc));
}

CdDriveOpener& LibcdioDrives() {
  static LinuxCdDriveOpener opener;
  return opener;
}

const char* CdLibraryName() { return KALIMO_LIBCDIO; }

}  // namespace host
