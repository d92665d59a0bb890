#include "platform/dos/dos_machine.h"

#include <atomic>

#include "platform/dos/dos_machine_linux.h"

namespace dos {
namespace {

std::atomic<DosMachine*> installed{nullptr};

}  // namespace

DosMachine& Machine() {
  if (DosMachine* machine = installed.load()) return *machine;
  return LinuxMachine();
}

ScopedDosMachine::ScopedDosMachine(DosMachine& machine) : previous_(installed.exchange(&machine)) {}

ScopedDosMachine::~ScopedDosMachine() { installed.store(previous_); }

}  // namespace dos
