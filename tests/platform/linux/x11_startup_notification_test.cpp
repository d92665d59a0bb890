// The pieces of the X startup-notification message and the launch time in a
// startup id.
#include "platform/linux/x11_startup_notification.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(X11StartupNotification, TheMessageGoesInTwentyBytePiecesEndedByANul) {
  struct Case {
    std::string message;
    std::size_t pieces;
  };
  // The ending NUL counts towards the length: 19 characters make 20 bytes and fit one piece, 20
  // make 21 and need two, 45 make 46 and need three. An empty message still sends one piece.
  for (const Case& c : {Case{"", 1}, Case{std::string(19, 'a'), 1}, Case{std::string(20, 'a'), 2},
                        Case{"remove: ID=kalimo-4321-host-kalimo-0_TIME8765", 3}}) {
    SCOPED_TRACE(c.message);
    const auto pieces = host::StartupMessagePieces(c.message);
    ASSERT_EQ(pieces.size(), c.pieces);
    std::string joined;
    for (const auto& piece : pieces) joined.append(piece.data(), piece.size());
    EXPECT_EQ(joined.substr(0, c.message.size()), c.message);
    EXPECT_EQ(joined.find_first_not_of('\0', c.message.size()), std::string::npos)
        << "the rest is NULs, the first of them the message's end";
  }
}

TEST(X11StartupNotification, TheLaunchTimeIsTheIdsTimeSuffix) {
  EXPECT_EQ(host::StartupIdTime("gtk-launch-123-host-kalimo-0_TIME4711"), 4711u);
  // With two markers the last one counts, giving 22 and not 1.
  EXPECT_EQ(host::StartupIdTime("a_TIME1_TIME22"), 22u);
  EXPECT_EQ(host::StartupIdTime("no time here"), std::nullopt);
  // At least one digit must follow the marker and nothing may come after the digits; otherwise
  // there is no time at all, not zero.
  EXPECT_EQ(host::StartupIdTime("x_TIME"), std::nullopt);
  EXPECT_EQ(host::StartupIdTime("x_TIME12abc"), std::nullopt);
  EXPECT_EQ(host::StartupIdTime("x_TIME99999999999"), std::nullopt);  // beyond 32 bits
}

}  // namespace
