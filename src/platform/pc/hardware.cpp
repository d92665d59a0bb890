/*
 * Resolves the hardware in use, with the host's as fallback.
 */
#include "platform/pc/hardware.h"

#include "platform/pc/host_hardware.h"

namespace pc {

Hardware& Machine() {
  return platform::BackendOr<Hardware>([]() -> Hardware& { return HostMachine(); });
}

}  // namespace pc
