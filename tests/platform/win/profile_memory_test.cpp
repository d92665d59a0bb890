// Running out of memory while a profile is read or changed: the file reads as
// unreadable, a change or a save is refused, and nothing on disk changes.
// Memory runs out here as under a limit on the address space: every
// allocation from a given size on fails (this binary's operator new below).
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "platform/linux/file_write_calls.h"
#include "platform/testing/failing_file_writes.h"
#include "platform/win/profile.h"
#include "platform/win/profile_file.h"
#include "support/env_guards.h"
#include "support/file_text.h"

namespace {

// 0: no allocation fails.
std::atomic<std::size_t> failFromBytes{0};

void* Allocate(std::size_t size) {
  const std::size_t limit = failFromBytes.load(std::memory_order_relaxed);
  if (limit != 0 && size >= limit) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileText;
using testing_support::ScopedConfigHome;
using testing_support::ScopedLocale;
using testing_support::WriteFileText;

// Allocations of at least bytes fail for the guard's lifetime.
class ScopedAllocationLimit {
 public:
  explicit ScopedAllocationLimit(std::size_t bytes) { failFromBytes = bytes; }
  ~ScopedAllocationLimit() { failFromBytes = 0; }
  ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
  ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;
};

constexpr std::size_t kLimit = 32 << 10;

class ProfileMemoryTest : public ::testing::Test {
 protected:
  fs::path IniPath() const { return home_.windowsDirectory() / "Kalimo.ini"; }

  ScopedConfigHome home_;
  ScopedLocale locale_{"C"};
  // More than the limit: reading it needs a larger block.
  const std::string text_ = "[Cal]\nWidth=250\n" + std::string(2 * kLimit, ';') + "\n";
};

TEST_F(ProfileMemoryTest, AFileThatCannotBeReadForWantOfMemoryIsUnreadableAndNeverWritten) {
  WriteFileText(IniPath(), text_);
  WriteFileText(home_.windowsDirectory() / "WIN.INI", "[intl]\nsTime=.\n" + text_);
  {
    const ScopedAllocationLimit limit(kLimit);
    win::ProfileFile file("Kalimo.ini");
    EXPECT_EQ(file.Value("Cal", "Width"), std::nullopt);
    EXPECT_TRUE(file.SetValue("Cal", "Width", "1"));
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(win::GetPrivateProfileString("Cal", "Width", "none", "Kalimo.ini"), "none");
    EXPECT_FALSE(win::WritePrivateProfileString("Cal", "Width", "1", "Kalimo.ini"));
    EXPECT_EQ(win::GetProfileString("intl", "sTime", "none"), "none");
  }
  EXPECT_EQ(ReadFileText(IniPath()), text_);
  // With memory again, all is read.
  EXPECT_EQ(win::GetPrivateProfileString("Cal", "Width", "none", "Kalimo.ini"), "250");
  EXPECT_EQ(win::GetProfileString("intl", "sTime", "none"), ".");
}

TEST_F(ProfileMemoryTest, AChangeThatCannotGetMemoryIsRefusedWhole) {
  WriteFileText(IniPath(), text_);
  win::ProfileFile file("Kalimo.ini");
  FailingFileWrites counting;
  const host::ScopedFileWriteCalls use(counting);
  {
    const ScopedAllocationLimit limit(kLimit);
    EXPECT_FALSE(file.SetValue("Cal", "Lang", "24")) << "the text must grow";
    EXPECT_EQ(file.Value("Cal", "Lang"), std::nullopt);
    EXPECT_TRUE(file.Save()) << "nothing changed";
  }
  EXPECT_EQ(counting.opens, 0);
  EXPECT_EQ(ReadFileText(IniPath()), text_);
  ASSERT_TRUE(file.SetValue("Cal", "Lang", "24"));
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(win::GetPrivateProfileString("Cal", "Lang", "none", "Kalimo.ini"), "24");
}

}  // namespace
