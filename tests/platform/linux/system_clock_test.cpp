// The system clock's reading of the time service's and the kernel's refusals.
#include "platform/linux/system_clock.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>
#include <vector>

TEST(SystemClock, RefusalsReadInTheUsersTerms) {
  struct Row {
    const char* errorName;
    const char* message;
    const char* reason;
  };
  for (const Row& row : std::vector<Row>{
           {"org.freedesktop.timedate1.AutomaticTimeSyncEnabled",
            "Automatic time synchronization is enabled", "automatic time synchronisation is on"},
           {"org.freedesktop.DBus.Error.AccessDenied", "Access denied", "not permitted"},
           {"System.Error.EPERM", "Operation not permitted", "not permitted"},
           {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
            "Interactive authentication required.", "not permitted"},
           {"org.freedesktop.DBus.Error.Failed", "Previous request is not finished, refusing.",
            "Previous request is not finished, refusing."},
           {"org.freedesktop.DBus.Error.NoReply", "", "org.freedesktop.DBus.Error.NoReply"},
       }) {
    SCOPED_TRACE(row.errorName);
    EXPECT_EQ(host::TimeServiceRefusal(row.errorName, row.message), row.reason);
  }
  EXPECT_EQ(host::ClockSettimeRefusal(EPERM), "not permitted");
  EXPECT_EQ(host::ClockSettimeRefusal(EINVAL), std::generic_category().message(EINVAL));
}

// Every test binary runs with a guard in place of the machine's clock: a
// test that forgets its fake fails instead of setting the time, and the
// machine's clock is still read.
TEST(SystemClock, TestsRunWithAGuardThatRefusesToSetTheMachinesClock) {
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(host::CurrentSystemClock().Set(0).empty())
                              << "the guard must refuse",
                          "tried to set the machine's clock");
  EXPECT_GE(host::CurrentSystemClock().Now().local.tm_year, 120);  // 2020 or later
}
