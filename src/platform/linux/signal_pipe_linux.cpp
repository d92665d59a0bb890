#include "platform/linux/signal_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>

namespace host {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The self-pipe: [0] is read by the loop, [1] written by the handler. The
// handler reads the writing end through an atomic, so that it never writes
// to a descriptor that has been closed (and perhaps reused) meanwhile.
int signalPipe[2] = {-1, -1};
std::atomic<int> handlerDescriptor{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void WriteSignalToPipe(int signalNumber) {
  const int savedErrno = errno;
  const char byte = static_cast<char>(signalNumber);
  // Only async-signal-safe calls here; a full pipe already holds a wake-up.
  if (const int descriptor = handlerDescriptor.load(); descriptor >= 0) {
    [[maybe_unused]] const ssize_t written = write(descriptor, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

// The handling of the signals before the pipe caught them.
struct SignalPipe::Handlers {
  struct sigaction actions[std::size(kSignals)] = {};
};

SignalPipe::SignalPipe(AtDestruction atDestruction) : atDestruction_(atDestruction) {
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  handlerDescriptor.store(signalPipe[1]);
  previous_ = std::make_unique<Handlers>();
  struct sigaction action = {};
  action.sa_handler = WriteSignalToPipe;
  // While one of the signals is handled, the others wait: the handler is
  // never interrupted by itself.
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : kSignals) sigaddset(&action.sa_mask, signalNumber);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &previous_->actions[i]);
}

SignalPipe::~SignalPipe() {
  if (!previous_) return;
  handlerDescriptor.store(-1);
  if (atDestruction_ == AtDestruction::RestoreHandlers)
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
      sigaction(kSignals[i], &previous_->actions[i], nullptr);
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

std::span<const int> SignalPipe::EndingSignals() { return kSignals; }

bool SignalPipe::IsOpen() const { return previous_ != nullptr; }

int SignalPipe::ReadableDescriptor() const { return previous_ ? signalPipe[0] : -1; }

int SignalPipe::ReadSignal() {
  if (!previous_) return 0;
  int last = 0;
  char drained[64];
  for (ssize_t n; (n = read(signalPipe[0], drained, sizeof drained)) > 0;)
    last = static_cast<unsigned char>(drained[n - 1]);
  return last;
}

}  // namespace host
