#pragma once
// The one way a test puts a fake in place of a backend. Each replaceable
// facility (the DOS machine, the PC hardware, the CD driver, the system
// figures, clock and environment, the file-write calls, the dice) is reached
// through BackendOr; its default serves unless a test has installed another
// for the lifetime of a ScopedBackend.
#include <atomic>

namespace platform {

template <typename Interface>
inline std::atomic<Interface*> installedBackend{nullptr};

// The installed backend, else the one `defaultBackend` returns.
template <typename Interface>
Interface& BackendOr(Interface& (*defaultBackend)()) {
  if (Interface* backend = installedBackend<Interface>.load()) return *backend;
  return defaultBackend();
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
