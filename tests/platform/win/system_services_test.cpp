// The Windows services that report the system's figures, on figures
// installed by the test, and read-only on this machine.
#include <gtest/gtest.h>

#include "platform/linux/system_figures.h"
#include "platform/testing/fake_system_figures.h"
#include "platform/win/memory.h"
#include "platform/win/module.h"
#include "platform/win/resources.h"
#include "platform/win/version.h"
#include "platform/win/win_flags.h"

namespace {

// The fake is declared before the guard that installs it, so it is built first and destroyed last.
// In the other order the guard would refer to an object that is not there.
class SystemServicesTest : public ::testing::Test {
 protected:
  FakeSystemFigures fake_;
  host::ScopedSystemFigures use_{fake_};
};

TEST_F(SystemServicesTest, ResourcesAreHandlesTasksAndTheLowerOfThem) {
  fake_.freeHandlePercent = 73;
  fake_.freeTaskPercent = 91;
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_GDIRESOURCES), 73);
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_USERRESOURCES), 91);
  // The system figure is the lower of the other two, here 73 of 73 and 91. A selector that is none
  // of the three gives 0.
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_SYSTEMRESOURCES), 73);
  EXPECT_EQ(win::GetFreeSystemResources(3), 0);

  // A missing figure reads as 0 by itself but is left out of the system figure. If it counted as 0
  // there, the result would be 0 and not 91.
  fake_.freeHandlePercent.reset();
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_GDIRESOURCES), 0) << "unreadable";
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_SYSTEMRESOURCES), 91) << "the figure there is";
  fake_.freeTaskPercent = 250;
  EXPECT_EQ(win::GetFreeSystemResources(win::GFSR_USERRESOURCES), 100);
}

TEST_F(SystemServicesTest, FreeSpaceKeepsAllSixtyFourBits) {
  // The amount is 2 to the 35th plus 5, so a result cut to 32 bits would be 5.
  fake_.availableMemoryBytes = 34359738368ull + 5;  // 32 GB and a little
  EXPECT_EQ(win::GetFreeSpace(0), 34359738373ull);
}

TEST_F(SystemServicesTest, WinFlagsTellProcessorModeAndCoprocessor) {
  EXPECT_EQ(win::GetWinFlags(), win::WF_PMODE | win::WF_CPU486 | win::WF_ENHANCED | win::WF_80x87);
  // The number fixes the actual bits, which the line above would not notice if a constant changed.
  EXPECT_EQ(win::GetWinFlags(), 0x429u);
  fake_.machine = "i386";
  // This stays false for the rest of the test, so the coprocessor flag is missing from all results
  // below.
  fake_.floatingPointUnit = false;
  EXPECT_EQ(win::GetWinFlags(), win::WF_PMODE | win::WF_CPU386 | win::WF_ENHANCED);
  fake_.machine = "i286";
  EXPECT_EQ(win::GetWinFlags(), win::WF_PMODE | win::WF_CPU286 | win::WF_STANDARD);
  // Every later processor, and a machine that is not x86, is an 80486.
  for (const char* machine : {"i486", "i686", "x86_64", "aarch64", ""}) {
    fake_.machine = machine;
    EXPECT_EQ(win::GetWinFlags(), win::WF_PMODE | win::WF_CPU486 | win::WF_ENHANCED) << machine;
  }
}

TEST_F(SystemServicesTest, VersionPacksWindowsThreeTenAndTheKernelAsDos) {
  fake_.kernel = {6, 22};
  // The high word is the kernel, 6 and 22 as 0x06 and 0x16. The low word has the parts the other
  // way round, 0x0A for 10 above 0x03 for 3.
  EXPECT_EQ(win::GetVersion(), 0x06160A03u);
  fake_.kernel = {5, 0};
  EXPECT_EQ(win::GetVersion() >> 16, 0x0500u);
  EXPECT_EQ(win::GetVersion() & 0xFFFF, 0x0A03u);
  fake_.kernel = {300, 1000};
  EXPECT_EQ(win::GetVersion() >> 16, 0xFFFFu) << "each part held to a byte";
}

TEST_F(SystemServicesTest, UserModuleString514IsTheUserName) {
  const win::HINSTANCE user = win::LoadLibrary("USER");
  // Handles below 32 are error codes in the Windows API.
  ASSERT_GE(user, 32);
  EXPECT_EQ(win::LoadLibrary("user.exe"), user);
  EXPECT_LT(win::LoadLibrary("NOSUCH"), 32);

  std::string buffer = "old";
  // A size of 30 counts the terminator, so 29 characters just fit.
  fake_.userName = std::string(29, 'n');
  EXPECT_EQ(win::LoadString(user, win::kUserNameString, buffer, 30), 29);
  EXPECT_EQ(buffer, fake_.userName);
  // "Zoë " is four characters but five bytes in UTF-8. Cut to 29 characters, 25 of the x remain; a
  // cut by bytes would leave 24.
  fake_.userName = "Zoë " + std::string(40, 'x');
  EXPECT_EQ(win::LoadString(user, 514, buffer, 30), 29);
  EXPECT_EQ(buffer, "Zoë " + std::string(25, 'x')) << "cut by characters, not bytes";

  fake_.userName = "";
  EXPECT_EQ(win::LoadString(user, 514, buffer, 30), 0);
  EXPECT_EQ(buffer, "");
  // There is a name again, so the zeros below come from the wrong string number, the wrong module
  // and the lack of room.
  fake_.userName = "Ann";
  EXPECT_EQ(win::LoadString(user, 515, buffer, 30), 0);
  EXPECT_EQ(win::LoadString(2, 514, buffer, 30), 0);
  EXPECT_EQ(win::LoadString(user, 514, buffer, 1), 0) << "room for the terminator only";
  win::FreeLibrary(user);
}

// Read-only checks of the real machine.
TEST(SystemServices, GiveSensibleFiguresOfThisMachine) {
  EXPECT_GT(win::GetFreeSpace(0), 0u);
  for (uint16_t selector :
       {win::GFSR_SYSTEMRESOURCES, win::GFSR_GDIRESOURCES, win::GFSR_USERRESOURCES})
    EXPECT_LE(win::GetFreeSystemResources(selector), 100) << selector;
  EXPECT_GT(win::GetVersion() >> 24, 0u) << "the kernel's major number";
#if defined(__x86_64__)
  EXPECT_EQ(win::GetWinFlags(), win::WF_PMODE | win::WF_CPU486 | win::WF_ENHANCED | win::WF_80x87);
#endif
}

}  // namespace
