#include "platform/linux/font_configuration.h"

#include <dlfcn.h>

#include <future>
#include <thread>

namespace host {
namespace {

std::shared_future<void>& Reading() {
  static std::shared_future<void> reading;
  return reading;
}

}  // namespace

void StartReadingFontConfiguration() {
  if (Reading().valid()) return;
  void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return;
  // FcInit reads the default configuration once per process; a later call,
  // the toolkit's among them, finds it read. The library stays loaded: the
  // toolkit holds it too.
  const auto init = reinterpret_cast<int (*)()>(dlsym(library, "FcInit"));
  if (!init) {
    dlclose(library);
    return;
  }
  std::promise<void> done;
  Reading() = done.get_future().share();
  // Detached: a process that ends before it is done (one that hands over to
  // a running copy) does not wait for it.
  std::thread([init, done = std::move(done)]() mutable {
    init();
    done.set_value();
  }).detach();
}

void AwaitFontConfiguration() {
  if (Reading().valid()) Reading().wait();
}

}  // namespace host
