#pragma once
// System figures for tests: set the fields, then install the fake with
//   FakeSystemFigures fake;
//   fake.kernel = {6, 22};
//   host::ScopedSystemFigures use(fake);
// The machine is a 64-bit x86 unless a test names another ("i386", or the
// "i286" that the kernel's naming would give a 286).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/linux/system_figures.h"

class FakeSystemFigures : public host::SystemFigures {
 public:
  uint64_t availableMemoryBytes = 16777216;
  std::optional<int> freeHandlePercent = 80;
  std::optional<int> freeTaskPercent = 90;
  std::string machine = "x86_64";
  bool floatingPointUnit = true;
  host::KernelVersion kernel{6, 22};
  std::string userName = "Test User";

  uint64_t AvailableMemoryBytes() override { return availableMemoryBytes; }
  std::optional<int> FreeHandlePercent() override { return freeHandlePercent; }
  std::optional<int> FreeTaskPercent() override { return freeTaskPercent; }
  std::string Machine() override { return machine; }
  bool HasFloatingPointUnit() override { return floatingPointUnit; }
  host::KernelVersion Kernel() override { return kernel; }
  std::string UserName() override { return userName; }
};
