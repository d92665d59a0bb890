#include "platform/linux/shared_library.h"

#include <dlfcn.h>
#include <errno.h>

#include <cstdio>

namespace host {
namespace {

// What the loader said about the last call that failed.
std::string LoaderMessage() {
  const char* message = ::dlerror();
  return message ? message : "unknown error";
}

void Tell(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
}

}  // namespace

SharedLibrary::SharedLibrary(const char* fileName)
    : handle_(::dlopen(fileName, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_) return;
  loadError_ = LoaderMessage();
  Tell(loadError_);
}

SharedLibrary::~SharedLibrary() {
  if (handle_) ::dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* name) const {
  if (!handle_) return nullptr;
  ::dlerror();  // the message of an earlier failure is not this one's
  void* symbol = ::dlsym(handle_, name);
  if (!symbol) Tell(LoaderMessage());
  return symbol;
}

}  // namespace host
