#include "platform/win/system_info.h"

#include <atomic>

#include "platform/win/system_info_linux.h"

namespace win {
namespace {

std::atomic<SystemInfo*> installed{nullptr};

}  // namespace

SystemInfo& CurrentSystemInfo() {
  if (SystemInfo* info = installed.load()) return *info;
  return LinuxSystem();
}

ScopedSystemInfo::ScopedSystemInfo(SystemInfo& info) : previous_(installed.exchange(&info)) {}

ScopedSystemInfo::~ScopedSystemInfo() { installed.store(previous_); }

}  // namespace win
