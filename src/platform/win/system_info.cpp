/*
 * Gets the SystemInfo through BackendOr, handing it LinuxSystem as a callable.
 */
#include "platform/win/system_info.h"

#include "platform/win/system_info_linux.h"

namespace win {

SystemInfo& CurrentSystemInfo() {
  return platform::BackendOr<SystemInfo>([]() -> SystemInfo& { return LinuxSystem(); });
}

}  // namespace win
