#pragma once
// One replaceable backend per old facility (the DOS machine, the PC
// hardware, the system figures, the CD device): the Linux backend serves
// unless a test has installed another for the lifetime of a ScopedBackend.
#include <atomic>

namespace platform {

template <typename Interface>
inline std::atomic<Interface*> installedBackend{nullptr};

// The installed backend, else the one `linuxBackend` returns.
template <typename Interface>
Interface& BackendOr(Interface& (*linuxBackend)()) {
  if (Interface* backend = installedBackend<Interface>.load()) return *backend;
  return linuxBackend();
}

template <typename Interface>
class ScopedBackend {
 public:
  explicit ScopedBackend(Interface& backend)
      : previous_(installedBackend<Interface>.exchange(&backend)) {}
  ~ScopedBackend() { installedBackend<Interface>.store(previous_); }
  ScopedBackend(const ScopedBackend&) = delete;
  ScopedBackend& operator=(const ScopedBackend&) = delete;

 private:
  Interface* previous_;
};

}  // namespace platform
