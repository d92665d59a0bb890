#pragma once
// Machine figures for tests: set the fields, then install the fake with
//   FakeSystemInfo fake;
//   fake.kernel = {6, 22};
//   win::ScopedSystemInfo use(fake);
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/system_info.h"

class FakeSystemInfo : public win::SystemInfo {
 public:
  uint64_t availableMemoryBytes = 16777216;
  std::optional<int> freeHandlePercent = 80;
  std::optional<int> freeTaskPercent = 90;
  win::ProcessorClass processor = win::ProcessorClass::k486;
  bool coprocessor = true;
  win::KernelVersion kernel{6, 22};
  std::string userName = "Test User";

  uint64_t AvailableMemoryBytes() override { return availableMemoryBytes; }
  std::optional<int> FreeHandlePercent() override { return freeHandlePercent; }
  std::optional<int> FreeTaskPercent() override { return freeTaskPercent; }
  win::ProcessorClass Processor() override { return processor; }
  bool HasCoprocessor() override { return coprocessor; }
  win::KernelVersion Kernel() override { return kernel; }
  std::string UserName() override { return userName; }
};
