/*
 * Builds and takes apart the NUL-separated messages for requests and their answers. Encoders join
 * their fields with a one-character mark or kind in front; decoders check that front and the shape
 * of the rest before they convert anything. Decoded results own their strings, so they may outlive
 * the message they came from.
 */
#include "platform/linux/probe_messages.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace host::probe {

std::vector<std::string_view> Fields(std::string_view message) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = message.find(kSeparator, start);
    // For the last field end is npos, and substr cuts the oversized length to what is left. An
    // empty message gives one empty field, so the result has at least one.
    fields.push_back(message.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

void Append(std::string& message, std::string_view field) {
  // An empty first field would leave no trace, as the next one would get no separator; the mark or
  // kind in front prevents that.
  if (!message.empty()) message += kSeparator;
  message += field;
}

std::string Joined(std::initializer_list<std::string_view> fields) {
  std::string message;
  for (std::string_view field : fields) Append(message, field);
  return message;
}

namespace {

// The fields of a successful answer with `count` of them after the mark.
std::optional<std::vector<std::string_view>> DoneFields(std::string_view answer,
                                                        std::size_t count) {
  std::vector<std::string_view> fields = Fields(answer);
  // The extra one is the mark: a space answer needs 3 + 1 = 4 fields. The exact match lets the
  // decoders index up to count - 1 without further checks.
  if (fields.size() != count + 1 || fields[0] != kDone) return std::nullopt;
  fields.erase(fields.begin());
  return fields;
}

}  // namespace

std::string Encode(const Request& request) {
  // The kind's underlying type is char, so its single byte can be viewed as a field; Joined copies
  // it before the view ends.
  return Joined({std::string_view(reinterpret_cast<const char*>(&request.kind), 1), request.path});
}

std::optional<Request> DecodeRequest(std::string_view message) {
  // The kind is byte 0, the separator byte 1 and the path starts at byte 2: 'S', NUL, "/mnt" gives
  // the path "/mnt".
  if (message.size() < 2 || message[1] != kSeparator) return std::nullopt;
  const Kind kind = Kind(message[0]);
  switch (kind) {
    case Kind::kSpace:
    case Kind::kDirectory:
    case Kind::kVolume:
    case Kind::kGeometry:
    case Kind::kCd:
      break;
    default:
      return std::nullopt;
  }
  const std::string_view path = message.substr(2);
  // A second separator would mean a third field, which no request has.
  if (path.empty() || path.find(kSeparator) != std::string_view::npos) return std::nullopt;
  return Request{kind, std::string(path)};
}

std::string Encode(const FileSystemSpace& space) {
  return Joined({kDone, std::to_string(space.freeBytes), std::to_string(space.totalBytes),
                 std::to_string(space.blockSize)});
}

std::string Encode(const VolumeId& id) {
  // An empty label still takes up a field, so the type and version keep their places.
  return Joined({kDone, id.uuid, id.label, id.type, id.version});
}

std::string Encode(const Chs& chs) {
  return Joined({kDone, std::to_string(chs.cylinders), std::to_string(chs.heads),
                 std::to_string(chs.sectorsPerTrack)});
}

std::optional<FileSystemSpace> DecodeSpace(std::string_view answer) {
  const auto fields = DoneFields(answer, 3);
  FileSystemSpace space;
  if (!fields || !ParseField((*fields)[0], space.freeBytes) ||
      !ParseField((*fields)[1], space.totalBytes) || !ParseField((*fields)[2], space.blockSize))
    return std::nullopt;
  return space;
}

std::optional<VolumeId> DecodeVolumeId(std::string_view answer) {
  const auto fields = DoneFields(answer, 4);
  if (!fields) return std::nullopt;
  return VolumeId{std::string((*fields)[0]), std::string((*fields)[1]), std::string((*fields)[2]),
                  std::string((*fields)[3])};
}

std::optional<Chs> DecodeGeometry(std::string_view answer) {
  const auto fields = DoneFields(answer, 3);
  Chs chs;
  // One number with trailing text, or too large for its member, rejects the whole geometry.
  if (!fields || !ParseField((*fields)[0], chs.cylinders) || !ParseField((*fields)[1], chs.heads) ||
      !ParseField((*fields)[2], chs.sectorsPerTrack))
    return std::nullopt;
  return chs;
}

}  // namespace host::probe
