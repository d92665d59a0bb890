/*
 * Hands BackendOr the host's machine as the fallback, wrapped in a lambda.
 */
#include "platform/dos/dos_machine.h"

#include "platform/dos/host_dos_machine.h"

namespace dos {

DosMachine& Machine() {
  return platform::BackendOr<DosMachine>([]() -> DosMachine& { return HostMachine(); });
}

}  // namespace dos
