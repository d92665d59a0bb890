/*
 * Turns the results of CD commands into text answers and back. Each encoder puts the mark of
 * success first; each decoder strips it through one shared helper, then checks the number of
 * fields and parses them before it returns a result. An answer that fails a check yields nothing,
 * not a half-filled value.
 */
#include <string>

#include "platform/linux/probe_cd.h"
#include "platform/linux/probe_messages.h"

namespace host::probe {
namespace {

std::string Number(long long value) { return std::to_string(value); }

// The fields after the mark of a successful answer.
std::optional<std::vector<std::string_view>> FieldsOfDone(std::string_view answer) {
  std::vector<std::string_view> fields = Fields(answer);
  if (fields.empty() || fields[0] != kDone) return std::nullopt;
  // The remaining views still point into the answer's text, so that text must outlive them.
  fields.erase(fields.begin());
  return fields;
}

}  // namespace

std::string EncodeCdOpen(CdOpenFailure failure, const CdTableOfContents& toc) {
  // The mark says only that the command was answered; a drive that could not be opened still gets
  // it, with the reason in the next field.
  std::string message = Joined({kDone, Number(int(failure))});
  if (failure != CdOpenFailure::kNone) return message;
  Append(message, Number(toc.leadOutFrame));
  // The count lets the decoder check the length: two tracks make 3 + 3 * 2 = 9 fields after the
  // mark.
  Append(message, Number(static_cast<long long>(toc.tracks.size())));
  for (const CdDiscTrack& track : toc.tracks) {
    Append(message, Number(track.number));
    Append(message, Number(track.startFrame));
    Append(message, track.audio ? "1" : "0");
  }
  return message;
}

std::string EncodeCdCode(CdDriverCode code) { return Joined({kDone, Number(int(code))}); }

std::string EncodeCdStatus(const CdDriveStatus& status) {
  return Joined(
      {kDone, Number(int(status.state)), Number(status.frame), Number(int(status.failure))});
}

std::optional<CdOpenAnswer> DecodeCdOpen(std::string_view answer) {
  const auto fields = FieldsOfDone(answer);
  int failure = 0;
  // The order matters: the first field may be read only once there is one, and the number is
  // checked before the cast to the enum. A failure numbered above kNoDisc would be refused until
  // this bound is raised.
  if (!fields || fields->empty() || !ParseField((*fields)[0], failure) || failure < 0 ||
      failure > int(CdOpenFailure::kNoDisc))
    return std::nullopt;
  CdOpenAnswer open;
  open.failure = CdOpenFailure(failure);
  // A failed open carries the failure alone, so further fields make the answer malformed.
  if (open.failure != CdOpenFailure::kNone)
    return fields->size() == 1 ? std::optional(open) : std::nullopt;
  std::size_t count = 0;
  if (fields->size() < 3 || !ParseField((*fields)[1], open.toc.leadOutFrame) ||
      !ParseField((*fields)[2], count) || fields->size() != 3 + 3 * count)
    return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    CdDiscTrack track;
    // Each track takes three fields after the first three, so track 1 (the second) starts at field
    // 6.
    const std::string_view* at = &(*fields)[3 + 3 * i];
    unsigned number = 0;
    // The number is parsed into a wider type and bounded first, as the cast below would turn 256
    // into 0.
    if (!ParseField(at[0], number) || number > 0xFF || !ParseField(at[1], track.startFrame) ||
        (at[2] != "0" && at[2] != "1"))
      return std::nullopt;
    track.number = uint8_t(number);
    track.audio = at[2] == "1";
    open.toc.tracks.push_back(track);
  }
  return open;
}

std::optional<CdDriverCode> DecodeCdCode(std::string_view answer) {
  const auto fields = FieldsOfDone(answer);
  int code = 0;
  if (!fields || fields->size() != 1 || !ParseField((*fields)[0], code)) return std::nullopt;
  return CdDriverCode(code);
}

std::optional<CdDriveStatus> DecodeCdStatus(std::string_view answer) {
  const auto fields = FieldsOfDone(answer);
  int state = 0;
  int failure = 0;
  CdDriveStatus status;
  // kPaused is the highest state accepted, so a state added after it needs this bound moved.
  if (!fields || fields->size() != 3 || !ParseField((*fields)[0], state) || state < 0 ||
      state > int(CdDriveState::kPaused) || !ParseField((*fields)[1], status.frame) ||
      !ParseField((*fields)[2], failure))
    return std::nullopt;
  status.state = CdDriveState(state);
  status.failure = CdDriverCode(failure);
  return status;
}

}  // namespace host::probe
