/*
 * Stands in for the machine's figures through public fields that a test can change at will. Each
 * override returns its field as it is at the moment of the call, so a change made after the fake
 * is installed shows in the next answer.
 */
#pragma once
// Machine figures for tests: set the fields, then install the fake with
//   FakeSystemInfo fake;
//   fake.kernel = {6, 22};
//   host::ScopedSystemInfo use(fake);
#include <cstdint>
#include <optional>
#include <string>

#include "platform/linux/system_figures.h"

class FakeSystemInfo : public host::SystemInfo {
 public:
  uint64_t availableMemoryBytes = 16777216;
  // The two percentages are optional, and an emptied one is handed to the caller as empty, not as
  // 0.
  std::optional<int> freeHandlePercent = 80;
  std::optional<int> freeTaskPercent = 90;
  host::ProcessorClass processor = host::ProcessorClass::k486;
  bool coprocessor = true;
  host::KernelVersion kernel{6, 22};
  std::string userName = "Test User";

  uint64_t AvailableMemoryBytes() override { return availableMemoryBytes; }
  std::optional<int> FreeHandlePercent() override { return freeHandlePercent; }
  std::optional<int> FreeTaskPercent() override { return freeTaskPercent; }
  host::ProcessorClass Processor() override { return processor; }
  bool HasCoprocessor() override { return coprocessor; }
  host::KernelVersion Kernel() override { return kernel; }
  std::string UserName() override { return userName; }
};
