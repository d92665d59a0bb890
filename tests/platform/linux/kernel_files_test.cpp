// Whole reads of files whose size says nothing about their text.
#include "platform/linux/kernel_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/env_guards.h"

namespace fs = std::filesystem;

TEST(KernelFiles, ReadsToTheEndWhateverTheSizeSays) {
  // /proc files show a size of 0; this one is never empty.
  const std::optional<std::string> status = host::ReadKernelFile("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find("\nPid:"), std::string::npos);
  EXPECT_TRUE(status->ends_with('\n'));

  testing_support::TempDir dir;
  const std::string large(20000, 'x');  // more than one read's worth
  std::ofstream(dir.path() / "large") << large << "\nsecond line\n";
  EXPECT_EQ(host::ReadKernelFile(dir.path() / "large"), large + "\nsecond line\n");
  EXPECT_EQ(host::FirstLineOfKernelFile(dir.path() / "large"), large);
  std::ofstream(dir.path() / "removable") << "1\r\n";
  EXPECT_EQ(host::FirstLineOfKernelFile(dir.path() / "removable"), "1\r");
  std::ofstream(dir.path() / "empty");
  EXPECT_EQ(host::ReadKernelFile(dir.path() / "empty"), "");

  // Neither a missing file nor a directory has any text.
  EXPECT_EQ(host::ReadKernelFile(dir.path() / "missing"), std::nullopt);
  EXPECT_EQ(host::ReadKernelFile(dir.path()), std::nullopt);
  EXPECT_EQ(host::FirstLineOfKernelFile(dir.path() / "missing"), "");
}
