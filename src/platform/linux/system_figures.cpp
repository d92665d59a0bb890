/*
 * Chooses the figures in use; the lambda returns LinuxSystem's object as the interface type.
 */
#include "platform/linux/system_figures.h"

#include "platform/linux/system_figures_linux.h"

namespace host {

SystemFigures& CurrentSystemFigures() {
  return platform::BackendOr<SystemFigures>([]() -> SystemFigures& { return LinuxSystem(); });
}

}  // namespace host
