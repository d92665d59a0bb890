/*
 * Acts out module loading with one fixed handle and one string: LoadLibrary gives the handle out,
 * LoadString answers for that handle alone, and as nothing is really loaded, FreeLibrary has
 * nothing to undo.
 */
#include "platform/win/module.h"

#include <algorithm>

#include "platform/linux/system_figures.h"
#include "platform/rtl/ascii.h"
#include "platform/rtl/short_string.h"

namespace win {
namespace {

constexpr HINSTANCE kUserModule = 0x0A07;
constexpr HINSTANCE kFileNotFound = 2;

}  // namespace

HINSTANCE LoadLibrary(const std::string& moduleName) {
  const std::string name = ascii::ToUpper(moduleName);
  return name == "USER" || name == "USER.EXE" ? kUserModule : kFileNotFound;
}

int LoadString(HINSTANCE instance, unsigned id, std::string& buffer, int bufferMax) {
  buffer.clear();
  // A bufferMax of 1 has room for the terminating zero alone.
  if (instance != kUserModule || id != kUserNameString || bufferMax <= 1) return 0;
  buffer =
      CutText(host::CurrentSystemFigures().UserName(), static_cast<std::size_t>(bufferMax - 1));
  return static_cast<int>(CharCount(buffer));
}

void FreeLibrary(HINSTANCE /*instance*/) {}

}  // namespace win
