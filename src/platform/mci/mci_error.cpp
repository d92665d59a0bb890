/*
 * Turns an error code into a sentence for the user, from a fixed table except for one text that is
 * put together on each call.
 */
#include "platform/mci/mci_error.h"

#include <map>

#include "platform/linux/cd_drive.h"

namespace mci {

bool GetErrorString(MCIERROR code, std::string& text) {
  // Handled apart because the text contains the library's name, obtained at run time, while the
  // table holds only literals.
  if (code == kCdLibraryMissing) {
    text = std::string("The CD library ") + host::CdLibraryName() +
           " is missing: install it to play audio CDs.";
    return true;
  }
  static const std::map<MCIERROR, const char*> kTexts = {
      {kNoError, "The command was carried out."},
      {kInvalidDeviceId, "No device is open under this identifier; open the device first."},
      {kHardware, "The CD drive reported a hardware error."},
      {kInvalidDeviceName, "This kind of device is not known to the media control interface."},
      {kCannotLoadDriver,
       "The CD drive cannot be opened: it does not answer, or this user may not read it."},
      {kDeviceNotReady,
       "The CD drive is not ready: there is no disc in it, or the disc cannot be read."},
      {kDriverError, "The CD drive's driver reported an error."},
      {kOutOfRange, "The position lies outside the disc."},
      {kUnsupportedFunction, "The CD drive cannot do this; it may be unable to play audio."},
      {kDeviceNotInstalled, "No CD drive is installed on this system."},
      {kCdNoAudioTracks, "The disc in the CD drive holds no audio tracks."},
  };
  // A lookup with find keeps "no such code" distinct from a text; in that case whatever the caller
  // had in `text` is cleared.
  const auto found = kTexts.find(code);
  text = found == kTexts.end() ? "" : found->second;
  return found != kTexts.end();
}

}  // namespace mci
