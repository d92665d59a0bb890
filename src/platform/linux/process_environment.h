#pragma once
// The process environment as its entries, "NAME=value", in the order the
// process holds them. Tests install other entries with
// ScopedProcessEnvironment; the real environment is then not read.
#include <string>
#include <vector>

#include "platform/rtl/backend_slot.h"

namespace host {

class ProcessEnvironment {
 public:
  virtual ~ProcessEnvironment() = default;
  virtual std::vector<std::string> Entries() = 0;
};

// The environment in use: the process's unless a ScopedProcessEnvironment is
// active.
ProcessEnvironment& CurrentProcessEnvironment();

// Installs another environment for the guard's lifetime (tests).
class ScopedProcessEnvironment : public platform::ScopedBackend<ProcessEnvironment> {
 public:
  using ScopedBackend::ScopedBackend;
};

}  // namespace host
