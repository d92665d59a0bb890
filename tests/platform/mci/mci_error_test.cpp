// The texts of the CD device's error codes.
#include "platform/mci/mci_error.h"

#include <gtest/gtest.h>

namespace {

TEST(MciErrorTest, EveryCodeThePlayerCanMeetHasAText) {
  // A new code that can reach the player belongs in this list, or a forgotten text goes unnoticed.
  for (mci::MCIERROR code :
       {mci::kInvalidDeviceId, mci::kHardware, mci::kInvalidDeviceName, mci::kCannotLoadDriver,
        mci::kDeviceNotReady, mci::kDriverError, mci::kOutOfRange, mci::kUnsupportedFunction,
        mci::kDeviceNotInstalled, mci::kCdNoAudioTracks, mci::kCdLibraryMissing}) {
    std::string text;
    EXPECT_TRUE(mci::GetErrorString(code, text)) << code;
    EXPECT_FALSE(text.empty()) << code;
  }
}

TEST(MciErrorTest, AMissingLibraryIsNamed) {
  std::string text;
  ASSERT_TRUE(mci::GetErrorString(mci::kCdLibraryMissing, text));
  // Checked in two parts, so that whatever stands between "so." and " is missing" is left open.
  EXPECT_NE(text.find("The CD library libcdio.so."), std::string::npos) << text;
  EXPECT_NE(text.find(" is missing"), std::string::npos) << text;
}

TEST(MciErrorTest, AnUnknownCodeHasNone) {
  // Starts filled to show that a failed lookup empties the text and does not leave the old one.
  std::string text = "left over";
  EXPECT_FALSE(mci::GetErrorString(9999, text));
  EXPECT_EQ(text, "");
}

}  // namespace
