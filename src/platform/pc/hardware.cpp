#include "platform/pc/hardware.h"

#include <atomic>

#include "platform/pc/hardware_linux.h"

namespace pc {
namespace {

std::atomic<Hardware*> installed{nullptr};

}  // namespace

Hardware& Machine() {
  if (Hardware* hardware = installed.load()) return *hardware;
  return LinuxMachine();
}

ScopedPcHardware::ScopedPcHardware(Hardware& hardware) : previous_(installed.exchange(&hardware)) {}

ScopedPcHardware::~ScopedPcHardware() { installed.store(previous_); }

}  // namespace pc
