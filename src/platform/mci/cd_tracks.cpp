/*
 * Works out play ranges and track jumps from the table of contents alone, without asking the
 * drive. TrackIndexAt places a frame, and the range and neighbour functions build on it; they tell
 * its two empty answers apart by comparing the frame with the lead-out. The search relies on
 * tracks sorted by start frame.
 */
#include "platform/mci/cd_tracks.h"

namespace mci {

std::optional<std::size_t> TrackIndexAt(const CdToc& toc, uint32_t frame) {
  if (frame >= toc.leadOutFrame) return std::nullopt;
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < toc.tracks.size() && toc.tracks[i].startFrame <= frame; ++i)
    found = i;
  return found;
}

std::optional<uint32_t> FirstAudioStart(const CdToc& toc) {
  for (const CdTrack& track : toc.tracks)
    if (track.audio) return track.startFrame;
  return std::nullopt;
}

std::optional<CdRange> AudioRangeFrom(const CdToc& toc, uint32_t frame) {
  std::size_t i = 0;
  if (const auto at = TrackIndexAt(toc, frame)) {
    i = *at;
  } else if (frame >= toc.leadOutFrame) {
    return std::nullopt;
  }
  // Before the first track the play starts with it.
  uint32_t from = toc.tracks.empty() ? frame : std::max(frame, toc.tracks.front().startFrame);
  // With data at 150, audio at 5000 and 9000 and the lead-out at 20000, frame 200 moves on to 5000
  // and the range becomes 5000 to 20000.
  while (i < toc.tracks.size() && !toc.tracks[i].audio) {
    ++i;
    if (i < toc.tracks.size()) from = toc.tracks[i].startFrame;
  }
  if (i >= toc.tracks.size()) return std::nullopt;
  std::size_t end = i + 1;
  while (end < toc.tracks.size() && toc.tracks[end].audio) ++end;
  const uint32_t to = end < toc.tracks.size() ? toc.tracks[end].startFrame : toc.leadOutFrame;
  return CdRange{from, to};
}

uint32_t NextTrackStart(const CdToc& toc, uint32_t frame) {
  const auto at = TrackIndexAt(toc, frame);
  if (!at) return frame >= toc.leadOutFrame ? frame : FirstAudioStart(toc).value_or(frame);
  for (std::size_t i = *at + 1; i < toc.tracks.size(); ++i)
    if (toc.tracks[i].audio) return toc.tracks[i].startFrame;
  return frame;
}

uint32_t PreviousTrackStart(const CdToc& toc, uint32_t frame) {
  const auto at = TrackIndexAt(toc, frame);
  if (!at && frame >= toc.leadOutFrame) {
    // At the end of the disc: back to the last audio track.
    for (std::size_t i = toc.tracks.size(); i-- > 0;)
      if (toc.tracks[i].audio) return toc.tracks[i].startFrame;
    return frame;
  }
  if (!at) return FirstAudioStart(toc).value_or(frame);
  const uint32_t start = toc.tracks[*at].startFrame;
  // For a track starting at 5000, frame 5150 returns 5000, while 5149 goes on to look for an
  // earlier audio track.
  if (frame - start >= kTrackStartFrames) return start;
  for (std::size_t i = *at; i-- > 0;)
    if (toc.tracks[i].audio) return toc.tracks[i].startFrame;
  return start;
}

}  // namespace mci
