#include <gtest/gtest.h>

#include "platform/testing/fake_system_info.h"
#include "platform/win/memory.h"
#include "platform/win/module.h"
#include "platform/win/resources.h"
#include "platform/linux/system_figures.h"
#include "platform/linux/system_figures_linux.h"
#include "platform/win/version.h"
#include "platform/win/win_flags.h"

namespace {

class SystemFiguresTest : public ::testing::Test {
 protected:
  FakeSystemInfo fake_;
  host::ScopedSystemInfo use_{fake_};
};

TEST_F(SystemFiguresTest, ResourcesAreHandlesTasksAndTheLowerOfThem) {
  fake_.freeHandlePercent = 73;
  fake_.freeTaskPercent = 91;
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_GDIRESOURCES), 73);
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_USERRESOURCES), 91);
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_SYSTEMRESOURCES), 73);
  EXPECT_EQ(win::GetFreeSystemResources(3), 0);

  fake_.freeHandlePercent.reset();
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_GDIRESOURCES), 0) << "unreadable";
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_SYSTEMRESOURCES), 91) << "the figure there is";
  fake_.freeTaskPercent = 250;
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_USERRESOURCES), 100);
}

TEST_F(SystemFiguresTest, FreeSpaceKeepsAllSixtyFourBits) {
  fake_.availableMemoryBytes = 34359738368ull + 5;  // 32 GB and a little
  EXPECT_EQ(win::GetFreeSpace(0), 34359738373ull);
}

TEST_F(SystemFiguresTest, WinFlagsTellProcessorModeAndCoprocessor) {
  EXPECT_EQ(win::GetWinFlags(), win::WF_PMODE | win::WF_CPU486 | win::WF_ENHANCED | win::WF_80x87);
  EXPECT_EQ(win::GetWinFlags(), 0x429u);
  fake_.processor = host::ProcessorClass::k386;
  fake_.coprocessor = false;
  EXPECT_EQ(win::GetWinFlags(), win::WF_PMODE | win::WF_CPU386 | win::WF_ENHANCED);
  fake_.processor = host::ProcessorClass::k286;
  EXPECT_EQ(win::GetWinFlags(), win::WF_PMODE | win::WF_CPU286 | win::WF_STANDARD);
}

TEST_F(SystemFiguresTest, VersionPacksWindowsThreeTenAndTheKernelAsDos) {
  fake_.kernel = {6, 22};
  EXPECT_EQ(win::GetVersion(), 0x06160A03u);
  fake_.kernel = {5, 0};
  EXPECT_EQ(win::GetVersion() >> 16, 0x0500u);
  EXPECT_EQ(win::GetVersion() & 0xFFFF, 0x0A03u);
  fake_.kernel = {300, 1000};
  EXPECT_EQ(win::GetVersion() >> 16, 0xFFFFu) << "each part held to a byte";
}

TEST_F(SystemFiguresTest, UserModuleString514IsTheUserName) {
  const win::HINSTANCE user = win::LoadLibrary("USER");
  ASSERT_GE(user, 32);
  EXPECT_EQ(win::LoadLibrary("user.exe"), user);
  EXPECT_LT(win::LoadLibrary("NOSUCH"), 32);

  std::string buffer = "old";
  fake_.userName = std::string(29, 'n');
  EXPECT_EQ(win::LoadString(user, win::kUserNameString, buffer, 30), 29);
  EXPECT_EQ(buffer, fake_.userName);
  fake_.userName = "Zoë " + std::string(40, 'x');
  EXPECT_EQ(win::LoadString(user, 514, buffer, 30), 29);
  EXPECT_EQ(buffer, "Zoë " + std::string(25, 'x')) << "cut by characters, not bytes";

  fake_.userName = "";
  EXPECT_EQ(win::LoadString(user, 514, buffer, 30), 0);
  EXPECT_EQ(buffer, "");
  fake_.userName = "Ann";
  EXPECT_EQ(win::LoadString(user, 515, buffer, 30), 0);
  EXPECT_EQ(win::LoadString(2, 514, buffer, 30), 0);
  EXPECT_EQ(win::LoadString(user, 514, buffer, 1), 0) << "room for the terminator only";
  win::FreeLibrary(user);
}

TEST(LinuxSystemParsing, ReadsTheKernelsFiles) {
  EXPECT_EQ(
      host::ParseMemAvailable("MemTotal: 100 kB\nMemFree: 5 kB\nMemAvailable:   24164400 kB\n"),
      24164400ull * 1024);
  EXPECT_FALSE(host::ParseMemAvailable("MemTotal: 100 kB\n").has_value());
  EXPECT_FALSE(host::ParseMemAvailable("MemAvailable: lots\n").has_value());

  EXPECT_EQ(host::ParseFileNr("396\t0\t9223372036854775807\n"),
            (std::pair<uint64_t, uint64_t>{396, 9223372036854775807ull}));
  EXPECT_EQ(host::ParseFileNr("1000 200 5000\n"), (std::pair<uint64_t, uint64_t>{800, 5000}));
  EXPECT_FALSE(host::ParseFileNr("").has_value());

  EXPECT_EQ(host::ParseLoadAvgTasks("0.67 0.21 0.09 2/242 6534\n"), 242u);
  EXPECT_FALSE(host::ParseLoadAvgTasks("0.67 0.21").has_value());

  EXPECT_EQ(host::ParseKernelRelease("6.1.0-18-amd64").major, 6u);
  EXPECT_EQ(host::ParseKernelRelease("6.1.0-18-amd64").minor, 1u);
  EXPECT_EQ(host::ParseKernelRelease("5.15").minor, 15u);
  EXPECT_EQ(host::ParseKernelRelease("garbage").major, 0u);

  EXPECT_EQ(host::FullNameFromGecos("Jane Q. Doe,Room 12,555-1234,"), "Jane Q. Doe");
  EXPECT_EQ(host::FullNameFromGecos(",,,"), "");
  EXPECT_EQ(host::FullNameFromGecos(""), "");
}

TEST(LinuxSystemParsing, FreePercentRoundsDownAndSurvivesHugeLimits) {
  EXPECT_EQ(host::FreePercent(0, 100), 100);
  EXPECT_EQ(host::FreePercent(1, 100), 99);
  EXPECT_EQ(host::FreePercent(150, 100), 0);
  EXPECT_EQ(host::FreePercent(396, 9223372036854775807ull), 99);
  EXPECT_FALSE(host::FreePercent(5, 0).has_value());
}

// Read-only checks of the real machine.
TEST(LinuxSystemInfo, GivesSensibleFiguresOfThisMachine) {
  EXPECT_GT(win::GetFreeSpace(0), 0u);
  for (uint16_t selector :
       {win::GFSR_SYSTEMRESOURCES, win::GFSR_GDIRESOURCES, win::GFSR_USERRESOURCES})
    EXPECT_LE(win::GetFreeSystemResources(selector), 100) << selector;
  EXPECT_GT(host::LinuxSystem().FreeHandlePercent().value_or(0), 0);
  EXPECT_GT(host::LinuxSystem().FreeTaskPercent().value_or(0), 0);
  EXPECT_GT(win::GetVersion() >> 24, 0u) << "the kernel's major number";
  EXPECT_FALSE(host::LinuxSystem().UserName().empty());
}

}  // namespace
