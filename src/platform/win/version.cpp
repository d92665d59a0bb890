/*
 * Packs a fixed Windows version and the host kernel's version into one 32-bit value.
 */
#include "platform/win/version.h"

#include <algorithm>

#include "platform/linux/system_figures.h"

namespace win {
namespace {

constexpr uint32_t kWindowsMajor = 3;
constexpr uint32_t kWindowsMinor = 10;

}  // namespace

uint32_t GetVersion() {
  const host::KernelVersion kernel = host::CurrentSystemFigures().Kernel();
  // Each part must fit its byte: a minor of 300 would otherwise spill into the major's bits.
  const uint32_t dosMajor = std::min(kernel.major, 255u);
  const uint32_t dosMinor = std::min(kernel.minor, 255u);
  const uint32_t windows = kWindowsMajor | (kWindowsMinor << 8);
  const uint32_t dos = (dosMajor << 8) | dosMinor;
  return windows | (dos << 16);
}

}  // namespace win
