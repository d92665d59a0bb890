// The CD device on this machine's drive, read-only: the drive is opened for
// reading its table of contents and closed again; nothing is played.
#include "platform/mci/host_cd_audio.h"

#include <gtest/gtest.h>

#include "platform/linux/cd_drive.h"

namespace {

TEST(HostCdAudioTest, OpeningGivesADeviceOrAnErrorWithAText) {
  // Starts as a code no branch below accepts, so Open must set the error on success as well as on
  // failure.
  mci::MCIERROR error = 12345;
  std::unique_ptr<mci::CdAudioDevice> device = mci::HostCdAudio().Open(error);
  // A machine without a drive, disc or CD library passes too, as long as the code is one of these
  // and has a text.
  if (!device) {
    std::string text;
    EXPECT_TRUE(error == mci::kDeviceNotInstalled || error == mci::kCannotLoadDriver ||
                error == mci::kDeviceNotReady || error == mci::kCdLibraryMissing)
        << error;
    EXPECT_TRUE(mci::GetErrorString(error, text));
    return;
  }
  EXPECT_EQ(error, mci::kNoError);
  const mci::CdToc toc = device->Toc();
  // Stops the test here when there are no tracks, since back() on an empty list is undefined.
  ASSERT_FALSE(toc.tracks.empty());
  for (std::size_t i = 1; i < toc.tracks.size(); ++i)
    EXPECT_LT(toc.tracks[i - 1].startFrame, toc.tracks[i].startFrame);
  EXPECT_GT(toc.leadOutFrame, toc.tracks.back().startFrame);
}

TEST(HostCdAudioTest, DriverCodesBecomeErrorCodes) {
  // The codes are passed as plain integers, the form in which ErrorOfDriverCode takes them.
  auto errorOf = [](host::CdDriverCode code) {
    return mci::ErrorOfDriverCode(static_cast<int>(code));
  };
  EXPECT_EQ(errorOf(host::CdDriverCode::kSuccess), mci::kNoError);
  EXPECT_EQ(errorOf(host::CdDriverCode::kUnsupported), mci::kUnsupportedFunction);
  EXPECT_EQ(errorOf(host::CdDriverCode::kBadParameter), mci::kOutOfRange);
  EXPECT_EQ(errorOf(host::CdDriverCode::kError), mci::kHardware);
}

}  // namespace
