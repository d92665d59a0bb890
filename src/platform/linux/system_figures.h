#pragma once
// Figures of the running system: the memory available, the free shares of
// file handles and of task slots, the kernel's release, the user's name, and
// what the processor is. The Linux backend reads them from the running
// system; tests install a fake with ScopedSystemFigures.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/rtl/backend_slot.h"

namespace host {

struct KernelVersion {
  unsigned major = 0;
  unsigned minor = 0;
};

class SystemFigures {
 public:
  virtual ~SystemFigures() = default;
  // Bytes of memory that new work can have without swapping.
  virtual uint64_t AvailableMemoryBytes() = 0;
  // Free shares, 0 to 100, of the handles the system hands out for open
  // files and devices and of the task slots it can schedule; nothing when a
  // figure cannot be read.
  virtual std::optional<int> FreeHandlePercent() = 0;
  virtual std::optional<int> FreeTaskPercent() = 0;
  // The machine's hardware name as the kernel gives it: "x86_64" on 64-bit
  // x86, "i386" to "i686" on 32-bit x86 (after the processor's family),
  // "aarch64" and so on elsewhere.
  virtual std::string Machine() = 0;
  // Whether the processor does floating-point arithmetic in hardware.
  virtual bool HasFloatingPointUnit() = 0;
  // The release of the operating system kernel (6.1 for "6.1.0-18-amd64").
  virtual KernelVersion Kernel() = 0;
  // The user's full name, else the login name; empty when neither is known.
  virtual std::string UserName() = 0;
};

// The figures in use: the Linux backend unless a ScopedSystemFigures is
// active.
SystemFigures& CurrentSystemFigures();

// Installs other figures for the guard's lifetime (tests).
class ScopedSystemFigures : public platform::ScopedBackend<SystemFigures> {
 public:
  using ScopedBackend::ScopedBackend;
};

}  // namespace host
