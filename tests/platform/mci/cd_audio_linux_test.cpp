// The Linux CD device on this machine, read-only: the drive is opened for
// reading its table of contents and closed again; nothing is played.
#include "platform/mci/cd_audio_linux.h"

#include <cdio/cdio.h>
#include <gtest/gtest.h>

namespace {

TEST(CdAudioLinuxTest, OpeningGivesADeviceOrAnErrorWithAText) {
  mci::MCIERROR error = 12345;
  std::unique_ptr<mci::CdAudioDevice> device = mci::LinuxCdAudio().Open(error);
  if (!device) {
    std::string text;
    EXPECT_TRUE(error == mci::kDeviceNotInstalled || error == mci::kCannotLoadDriver ||
                error == mci::kDeviceNotReady)
        << error;
    EXPECT_TRUE(mci::GetErrorString(error, text));
    return;
  }
  EXPECT_EQ(error, mci::kNoError);
  const mci::CdToc toc = device->Toc();
  ASSERT_FALSE(toc.tracks.empty());
  for (std::size_t i = 1; i < toc.tracks.size(); ++i)
    EXPECT_LT(toc.tracks[i - 1].startFrame, toc.tracks[i].startFrame);
  EXPECT_GT(toc.leadOutFrame, toc.tracks.back().startFrame);
}

TEST(CdAudioLinuxTest, DriverCodesBecomeErrorCodes) {
  EXPECT_EQ(mci::ErrorOfDriverCode(DRIVER_OP_SUCCESS), mci::kNoError);
  EXPECT_EQ(mci::ErrorOfDriverCode(DRIVER_OP_UNSUPPORTED), mci::kUnsupportedFunction);
  EXPECT_EQ(mci::ErrorOfDriverCode(DRIVER_OP_BAD_PARAMETER), mci::kOutOfRange);
  EXPECT_EQ(mci::ErrorOfDriverCode(DRIVER_OP_ERROR), mci::kHardware);
}

}  // namespace
