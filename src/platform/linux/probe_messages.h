#pragma once
// The messages between Kalimo and its probe process (probe_process.h): one
// request or one answer per message, its fields separated by NUL bytes, so a
// path may hold any character but NUL, as on Linux.
//
//   request   kind, path                        kind: 'S' space, 'D' directory,
//                                                     'V' volume id, 'G' geometry,
//                                                     'C' CD command (probe_cd.h)
//   answers   "0"                               the call failed
//             "1", free, total, unit            space
//             "1"  (+ the descriptor)           directory
//             "1", uuid, label, type, version   volume id
//             "1", cylinders, heads, sectors    geometry
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/disk_geometry.h"
#include "platform/linux/file_system_space.h"
#include "platform/linux/volume_id.h"

namespace host::probe {

enum class Kind : char {
  kSpace = 'S',
  kDirectory = 'D',
  kVolume = 'V',
  kGeometry = 'G',
  kCd = 'C',  // a command to the CD drive (probe_cd.h)
};

struct Request {
  Kind kind = Kind::kSpace;
  std::string path;  // a mount point or directory; for 'V' and 'G' a name under /dev;
                     // for 'C' the command
};

inline constexpr char kSeparator = '\0';

// The fields of a message; a message of fields; a field added to a message.
std::vector<std::string_view> Fields(std::string_view message);
std::string Joined(std::initializer_list<std::string_view> fields);
void Append(std::string& message, std::string_view field);

// A field that is a whole number, and nothing else.
template <typename Number>
bool ParseField(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// Big enough for any request or answer: a path is at most PATH_MAX.
inline constexpr std::size_t kMaxMessage = 8192;

std::string Encode(const Request& request);
std::optional<Request> DecodeRequest(std::string_view message);

// An answer that says the call failed.
inline constexpr std::string_view kFailed = "0";
inline constexpr std::string_view kDone = "1";

std::string Encode(const FileSystemSpace& space);
std::string Encode(const VolumeId& id);
std::string Encode(const Chs& chs);

// Nothing for a failed call or a malformed answer.
std::optional<FileSystemSpace> DecodeSpace(std::string_view answer);
std::optional<VolumeId> DecodeVolumeId(std::string_view answer);
std::optional<Chs> DecodeGeometry(std::string_view answer);

}  // namespace host::probe
