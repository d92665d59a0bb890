#include "platform/pc/hardware.h"

#include "platform/pc/hardware_linux.h"

namespace pc {

Hardware& Machine() {
  return platform::BackendOr<Hardware>([]() -> Hardware& { return LinuxMachine(); });
}

}  // namespace pc
