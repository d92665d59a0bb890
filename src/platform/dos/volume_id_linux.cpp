/*
 * Identifies the volume on a block device by probing it with libblkid and, when that yields
 * nothing, by the links under /dev/disk whose names carry the UUID and the label. Either way the
 * UUID is reduced to a 32-bit serial number. The links tell no file-system type, so the fallback
 * does not set one.
 */
#include "platform/dos/volume_id_linux.h"

#include <blkid.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace dos {
namespace fs = std::filesystem;
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::optional<VolumeId> ProbeWithBlkid(const std::string& devicePath) {
  blkid_probe probe = blkid_new_probe_from_filename(devicePath.c_str());
  if (!probe) return std::nullopt;  // no such device, or no right to read it
  blkid_probe_enable_superblocks(probe, 1);
  blkid_probe_set_superblocks_flags(
      probe, BLKID_SUBLKS_UUID | BLKID_SUBLKS_LABEL | BLKID_SUBLKS_TYPE | BLKID_SUBLKS_VERSION);
  std::optional<VolumeId> found;
  // Zero means one unambiguous result; finding nothing, conflicting signatures or an error leaves
  // the result empty, which sends ProbeVolume to the links.
  if (blkid_do_safeprobe(probe) == 0) {
    auto value = [&](const char* name) {
      const char* data = nullptr;
      // The text belongs to the probe, so it is copied before the probe is freed; a missing value
      // becomes an empty string.
      return blkid_probe_lookup_value(probe, name, &data, nullptr) == 0 && data ? std::string(data)
                                                                                : std::string();
    };
    VolumeId id;
    id.serial = SerialFromUuid(value("UUID"));
    id.label = value("LABEL");
    const std::string type = value("TYPE"), version = value("VERSION");
    // FAT says which FAT it is in VERSION ("FAT32"), as DOS names it.
    id.fsType = type == "vfat" && !version.empty() ? Upper(version) : Upper(type);
    found = id;
  }
  blkid_free_probe(probe);
  return found;
}

std::optional<std::string> LinkNaming(const fs::path& dir, const fs::path& devicePath) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    std::error_code ignored;
    // A link that cannot be resolved gives an empty path, which never equals the device path.
    if (fs::canonical(entry.path(), ignored) == devicePath)
      return UnescapeLinkName(entry.path().filename().string());
  }
  return std::nullopt;
}

}  // namespace

std::string UnescapeLinkName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Both digits must be present: "My\x20Disk" becomes "My Disk", while an incomplete escape is
    // copied as it stands.
    if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size() &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      out += char(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

uint32_t SerialFromUuid(std::string_view uuid) {
  std::string hex;
  for (char c : uuid)
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
  if (hex.empty()) return 0;
  // The 16 digits 0123456789ABCDEF leave 89ABCDEF; the cut to eight below keeps longer ids within
  // 32 bits.
  if (hex.size() == 16) hex = hex.substr(8);
  hex = hex.substr(0, 8);
  return uint32_t(std::stoul(hex, nullptr, 16));
}

std::optional<VolumeId> ProbeVolume(const std::string& device) {
  // An empty name would otherwise make the path "/dev/" itself.
  if (device.empty()) return std::nullopt;
  const fs::path devicePath = fs::path("/dev") / device;
  if (auto probed = ProbeWithBlkid(devicePath.string())) return probed;
  const auto uuid = LinkNaming("/dev/disk/by-uuid", devicePath);
  const auto label = LinkNaming("/dev/disk/by-label", devicePath);
  if (!uuid && !label) return std::nullopt;
  VolumeId id;
  if (uuid) id.serial = SerialFromUuid(*uuid);
  if (label) id.label = *label;
  return id;
}

}  // namespace dos
