/*
 * Checks reading a number from a small text file: the first test rewrites, creates and misfills
 * files in a temporary folder, and the second compares the kept reader with a one-off read of the
 * sizes under /sys/block.
 */
#include "platform/linux/number_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/env_guards.h"

namespace fs = std::filesystem;

TEST(KeptNumberFiles, ReadsTheValueAfreshEachTime) {
  testing_support::TempDir dir;
  const fs::path size = dir.path() / "size";
  std::ofstream(size) << "1953525168\n";
  host::KeptNumberFiles files;
  EXPECT_EQ(files.Read(size), 1953525168u);
  std::ofstream(size) << "2048\n";  // rewritten in place, as a resize shows in sysfs
  EXPECT_EQ(files.Read(size), 2048u);

  EXPECT_EQ(files.Read(dir.path() / "start"), std::nullopt);  // no such file
  std::ofstream(dir.path() / "start") << "63\n";
  EXPECT_EQ(files.Read(dir.path() / "start"), 63u);  // a missing file is not remembered

  // Text that is not a number reads as nothing, the same result as for a missing file.
  std::ofstream(dir.path() / "model") << "QEMU HARDDISK\n";
  EXPECT_EQ(files.Read(dir.path() / "model"), std::nullopt);
  EXPECT_EQ(host::ReadNumberFile(dir.path() / "model"), std::nullopt);
}

TEST(KeptNumberFiles, AgreesWithAFreshReadOnThisMachinesSysfs) {
  std::error_code error;
  int compared = 0;
  // With an error code passed in, a missing /sys/block gives an empty loop instead of an
  // exception, so the test reaches the skip.
  for (const auto& entry : fs::directory_iterator("/sys/block", error)) {
    const fs::path size = entry.path() / "size";
    const std::optional<uint64_t> fresh = host::ReadNumberFile(size);
    if (!fresh) continue;
    SCOPED_TRACE(size.string());
    EXPECT_EQ(host::SysfsNumbers().Read(size), fresh);
    EXPECT_EQ(host::SysfsNumbers().Read(size), fresh);  // from the kept file
    ++compared;
  }
  if (compared == 0) GTEST_SKIP() << "no block devices in /sys/block";
}
