#include "platform/dos/dos_machine.h"

#include "platform/dos/dos_machine_linux.h"

namespace dos {

DosMachine& Machine() {
  return platform::BackendOr<DosMachine>([]() -> DosMachine& { return LinuxMachine(); });
}

}  // namespace dos
