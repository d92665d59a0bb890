#pragma once
// Moving between the tracks of a disc: where a play from a position starts
// and ends, and where the next and previous tracks begin. Only audio tracks
// are played; data tracks are stepped over.
#include <cstdint>
#include <optional>

#include "platform/mci/cd_audio.h"

namespace mci {

// From `from` up to (not including) `to`.
struct CdRange {
  uint32_t from = 0;
  uint32_t to = 0;
  bool operator==(const CdRange&) const = default;
};

// A stretch of a track this close to its start counts as its beginning:
// "previous" there goes back a track instead of to the track's start.
inline constexpr uint32_t kTrackStartFrames = 2 * kFramesPerSecond;

// The index into toc.tracks of the track that holds `frame`; none before the
// first track or from the lead-out on.
std::optional<std::size_t> TrackIndexAt(const CdToc& toc, uint32_t frame);

// The start of the first audio track; none on a disc without one.
std::optional<uint32_t> FirstAudioStart(const CdToc& toc);

// What a play from `frame` covers: from there (or, on a data track, from the
// next audio track) to the next data track or the end of the disc. None when
// no audio follows.
std::optional<CdRange> AudioRangeFrom(const CdToc& toc, uint32_t frame);

// The start of the audio track after the one at `frame`; `frame` itself
// on the last one. Before the first track, the first audio track.
uint32_t NextTrackStart(const CdToc& toc, uint32_t frame);

// Near a track's beginning, the start of the audio track before it;
// otherwise the start of the track at `frame`. From the end of the disc, the
// start of its last audio track.
uint32_t PreviousTrackStart(const CdToc& toc, uint32_t frame);

}  // namespace mci
