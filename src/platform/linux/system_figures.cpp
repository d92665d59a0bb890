#include "platform/linux/system_figures.h"

#include "platform/linux/system_figures_linux.h"

namespace host {

SystemInfo& CurrentSystemInfo() {
  return platform::BackendOr<SystemInfo>([]() -> SystemInfo& { return LinuxSystem(); });
}

}  // namespace host
