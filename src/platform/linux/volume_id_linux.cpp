/*
 * Finds a file system's UUID, label, type and version by probing the device with libblkid, and
 * otherwise takes UUID and label from the names of udev's links. ProbeVolume tries the two in that
 * order: an incomplete library, a device that cannot be opened and a probe without a result all
 * lead on to the links.
 */
#include "platform/linux/volume_id.h"

#include <blkid.h>

#include <charconv>
#include <filesystem>

#include "platform/linux/shared_library.h"
#include "platform/rtl/ascii.h"

namespace host {
namespace fs = std::filesystem;
namespace {

// The functions of libblkid used here, from the library opened at the
// first probe; none when it is missing.
struct Blkid {
  // The types come from the header's declarations inside decltype, which does not evaluate them,
  // so naming the functions here does not require linking the library.
  decltype(&::blkid_new_probe_from_filename) blkid_new_probe_from_filename = nullptr;
  decltype(&::blkid_probe_enable_superblocks) blkid_probe_enable_superblocks = nullptr;
  decltype(&::blkid_probe_set_superblocks_flags) blkid_probe_set_superblocks_flags = nullptr;
  decltype(&::blkid_do_safeprobe) blkid_do_safeprobe = nullptr;
  decltype(&::blkid_probe_lookup_value) blkid_probe_lookup_value = nullptr;
  decltype(&::blkid_free_probe) blkid_free_probe = nullptr;
  bool complete = false;
};

const Blkid& LoadedBlkid() {
  // Static like the table below, so the library object stays for as long as the pointers found
  // through it are in use.
  static const SharedLibrary library(KALIMO_LIBBLKID);
  static const Blkid blkid = [] {
    Blkid b;
#define KALIMO_FIND(function) library.Find(#function, b.function)
    // The chain stops at the first function not found and leaves the later pointers null, so
    // callers must check complete before calling through any of them.
    b.complete =
        KALIMO_FIND(blkid_new_probe_from_filename) && KALIMO_FIND(blkid_probe_enable_superblocks) &&
        KALIMO_FIND(blkid_probe_set_superblocks_flags) && KALIMO_FIND(blkid_do_safeprobe) &&
        KALIMO_FIND(blkid_probe_lookup_value) && KALIMO_FIND(blkid_free_probe);
#undef KALIMO_FIND
    return b;
  }();
  return blkid;
}

std::optional<VolumeId> ProbeWithBlkid(const std::string& devicePath) {
  const Blkid& blkid = LoadedBlkid();
  if (!blkid.complete) return std::nullopt;
  blkid_probe probe = blkid.blkid_new_probe_from_filename(devicePath.c_str());
  if (!probe) return std::nullopt;  // no such device, or no right to read it
  blkid.blkid_probe_enable_superblocks(probe, 1);
  blkid.blkid_probe_set_superblocks_flags(
      probe, BLKID_SUBLKS_UUID | BLKID_SUBLKS_LABEL | BLKID_SUBLKS_TYPE | BLKID_SUBLKS_VERSION);
  std::optional<VolumeId> found;
  // Zero means one clear result. Finding nothing, or signatures that contradict each other, gives
  // another value and leaves found empty.
  if (blkid.blkid_do_safeprobe(probe) == 0) {
    auto value = [&](const char* name) {
      const char* data = nullptr;
      // The text belongs to the probe, so it is copied before the probe is freed below. A value
      // the file system lacks becomes an empty string.
      return blkid.blkid_probe_lookup_value(probe, name, &data, nullptr) == 0 && data
                 ? std::string(data)
                 : std::string();
    };
    VolumeId id;
    id.uuid = value("UUID");
    id.label = value("LABEL");
    id.type = value("TYPE");
    id.version = value("VERSION");
    found = id;
  }
  blkid.blkid_free_probe(probe);
  return found;
}

std::optional<std::string> LinkNaming(const fs::path& dir, const fs::path& devicePath) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    std::error_code ignored;
    // Resolves the link to its device, so one pointing to ../../sda1 matches /dev/sda1. A link
    // that cannot be resolved gives an empty path and is passed over.
    if (fs::canonical(entry.path(), ignored) == devicePath)
      return UnescapeLinkName(entry.path().filename().string());
  }
  return std::nullopt;
}

}  // namespace

std::string UnescapeLinkName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // In "My\x20Disk" the escape starts at 2 and its digits at 4 and 5 give 32, a space; i then
    // skips the whole escape. An incomplete escape is copied as it stands.
    if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size() && ascii::IsHexDigit(name[i + 2]) &&
        ascii::IsHexDigit(name[i + 3])) {
      unsigned code = 0;
      std::from_chars(name.data() + i + 2, name.data() + i + 4, code, 16);
      out += char(code);
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::optional<VolumeId> ProbeVolume(const std::string& device) {
  if (device.empty()) return std::nullopt;
  const fs::path devicePath = fs::path("/dev") / device;
  if (auto probed = ProbeWithBlkid(devicePath.string())) return probed;
  const auto uuid = LinkNaming("/dev/disk/by-uuid", devicePath);
  const auto label = LinkNaming("/dev/disk/by-label", devicePath);
  // Either link is enough; the field without one stays empty.
  if (!uuid && !label) return std::nullopt;
  VolumeId id;
  if (uuid) id.uuid = *uuid;
  if (label) id.label = *label;
  return id;
}

}  // namespace host
