#pragma once
// The machine figures behind the Windows kernel and user services (free
// memory, free resources, processor flags, version, the user's name). The
// Linux backend reads them from the running system; tests install a fake with
// ScopedSystemInfo. The services themselves (GetFreeSpace and the rest) only
// pack these figures the way Windows reports them.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/rtl/backend_slot.h"

namespace host {

// The processor generation as the Windows flags tell it: every processor
// after the 80486 is reported as an 80486.
enum class ProcessorClass { k286, k386, k486 };

struct KernelVersion {
  unsigned major = 0;
  unsigned minor = 0;
};

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Bytes of memory that new work can have without swapping.
  virtual uint64_t AvailableMemoryBytes() = 0;
  // Free shares, 0 to 100, of the handles the system hands out for files and
  // devices (what Windows called GDI resources) and of the task slots it
  // can schedule (user resources); nothing when a figure cannot be read.
  virtual std::optional<int> FreeHandlePercent() = 0;
  virtual std::optional<int> FreeTaskPercent() = 0;
  virtual ProcessorClass Processor() = 0;
  virtual bool HasCoprocessor() = 0;
  // The release of the operating system kernel (6.1 for "6.1.0-18-amd64").
  virtual KernelVersion Kernel() = 0;
  // The user's full name, else the login name; empty when neither is known.
  virtual std::string UserName() = 0;
};

// The figures in use: the Linux backend unless a ScopedSystemInfo is active.
SystemInfo& CurrentSystemInfo();

// Installs other figures for the guard's lifetime (tests).
class ScopedSystemInfo : public platform::ScopedBackend<SystemInfo> {
 public:
  using ScopedBackend::ScopedBackend;
};

}  // namespace host
