#include "platform/linux/session_manager_link.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

// The library's own types, by shape: a connection is an opaque pointer.
using IoErrorHandler = void (*)(void* connection);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);
using ConnectionNumber = int (*)(void* connection);

ConnectionNumber connectionNumber = nullptr;
void (*errorCallback)() = nullptr;

extern "C" void OnLinkIoError(void* connection) {
  // Returning hands the error back to the library, which marks the
  // connection broken. Its descriptor would stay readable (at its end) and
  // wake the toolkit's watch on it for ever: it is replaced by the reading
  // end of a pipe that is never written to.
  if (const int descriptor = connectionNumber(connection); descriptor >= 0) {
    int quiet[2];
    if (pipe2(quiet, O_CLOEXEC) == 0) {
      dup3(quiet[0], descriptor, O_CLOEXEC);
      close(quiet[0]);
      // quiet[1] stays open, or the pipe would read as ended too.
    }
  }
  if (errorCallback) errorCallback();
}

}  // namespace

bool CatchSessionManagerLinkErrors(void (*onError)()) {
  void* library = dlopen("libICE.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return false;
  const auto setHandler =
      reinterpret_cast<SetIoErrorHandler>(dlsym(library, "IceSetIOErrorHandler"));
  const auto number = reinterpret_cast<ConnectionNumber>(dlsym(library, "IceConnectionNumber"));
  // The library stays loaded: the toolkit holds it too, and the handler is
  // ours from now on.
  if (!setHandler || !number) {
    dlclose(library);
    return false;
  }
  connectionNumber = number;
  errorCallback = onError;
  setHandler(OnLinkIoError);
  return true;
}

}  // namespace host
