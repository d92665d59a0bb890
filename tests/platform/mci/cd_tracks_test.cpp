// Where plays start and end, and where the next and previous tracks are, on
// discs of audio tracks with data tracks among them.
#include "platform/mci/cd_tracks.h"

#include <gtest/gtest.h>

namespace {

using mci::CdRange;
using mci::CdToc;

constexpr uint32_t kSecond = mci::kFramesPerSecond;

// Audio at 150, 4650 and 13650; lead-out at 20400.
CdToc AudioDisc() { return {{{1, 150, true}, {2, 4650, true}, {3, 13650, true}}, 20400}; }

// A data track first, then two audio tracks, then a data track at the end.
CdToc MixedDisc() {
  return {{{1, 150, false}, {2, 9000, true}, {3, 12000, true}, {4, 15000, false}}, 30000};
}

CdToc DataDisc() { return {{{1, 150, false}}, 30000}; }

TEST(CdTracksTest, TrackAtAFrame) {
  const CdToc disc = AudioDisc();
  EXPECT_FALSE(mci::TrackIndexAt(disc, 0));
  EXPECT_EQ(mci::TrackIndexAt(disc, 150), 0u);
  EXPECT_EQ(mci::TrackIndexAt(disc, 4649), 0u);
  EXPECT_EQ(mci::TrackIndexAt(disc, 4650), 1u);
  EXPECT_EQ(mci::TrackIndexAt(disc, 20399), 2u);
  EXPECT_FALSE(mci::TrackIndexAt(disc, 20400));
}

TEST(CdTracksTest, APlayCoversTheAudioThatFollows) {
  struct Row {
    const char* name;
    CdToc toc;
    uint32_t from;
    std::optional<CdRange> range;
  };
  const Row rows[] = {
      {"from the start", AudioDisc(), 150, CdRange{150, 20400}},
      {"from the middle of a track", AudioDisc(), 5000, CdRange{5000, 20400}},
      {"before the first track", AudioDisc(), 0, CdRange{150, 20400}},
      {"at the end", AudioDisc(), 20400, std::nullopt},
      {"a data track is stepped over", MixedDisc(), 150, CdRange{9000, 15000}},
      {"audio stops at the next data track", MixedDisc(), 12500, CdRange{12500, 15000}},
      {"nothing after the last audio", MixedDisc(), 16000, std::nullopt},
      {"a disc without audio", DataDisc(), 150, std::nullopt},
  };
  for (const Row& row : rows)
    EXPECT_EQ(mci::AudioRangeFrom(row.toc, row.from), row.range) << row.name;
  EXPECT_EQ(mci::FirstAudioStart(MixedDisc()), 9000u);
  EXPECT_FALSE(mci::FirstAudioStart(DataDisc()));
}

TEST(CdTracksTest, NextGoesToTheFollowingAudioTrack) {
  EXPECT_EQ(mci::NextTrackStart(AudioDisc(), 150), 4650u);
  EXPECT_EQ(mci::NextTrackStart(AudioDisc(), 5000), 13650u);
  // The last track has none after it: the place stays.
  EXPECT_EQ(mci::NextTrackStart(AudioDisc(), 14000), 14000u);
  EXPECT_EQ(mci::NextTrackStart(AudioDisc(), 0), 150u);
  EXPECT_EQ(mci::NextTrackStart(MixedDisc(), 150), 9000u);
  EXPECT_EQ(mci::NextTrackStart(MixedDisc(), 12000), 12000u);
}

TEST(CdTracksTest, PreviousGoesToTheTrackStartThenBackATrack) {
  const CdToc disc = AudioDisc();
  // Well into track 2: back to its start.
  EXPECT_EQ(mci::PreviousTrackStart(disc, 4650 + 10 * kSecond), 4650u);
  // At its start: back to track 1.
  EXPECT_EQ(mci::PreviousTrackStart(disc, 4650), 150u);
  EXPECT_EQ(mci::PreviousTrackStart(disc, 4650 + mci::kTrackStartFrames - 1), 150u);
  EXPECT_EQ(mci::PreviousTrackStart(disc, 4650 + mci::kTrackStartFrames), 4650u);
  // The first track has none before it.
  EXPECT_EQ(mci::PreviousTrackStart(disc, 150), 150u);
  // From the end of the disc: its last track.
  EXPECT_EQ(mci::PreviousTrackStart(disc, 20400), 13650u);
  // Data tracks are stepped over.
  EXPECT_EQ(mci::PreviousTrackStart(MixedDisc(), 9000), 9000u);
  EXPECT_EQ(mci::PreviousTrackStart(MixedDisc(), 15100), 12000u);
}

}  // namespace
