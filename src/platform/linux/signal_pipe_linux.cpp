#include "platform/linux/signal_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace host {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The self-pipe: [0] is read by the loop, [1] written by the handler.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignalToPipe(int signalNumber) {
  const int savedErrno = errno;
  const char byte = static_cast<char>(signalNumber);
  // Only async-signal-safe calls here; a full pipe already holds a wake-up.
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

// The handling of the signals before the pipe caught them.
struct SignalPipe::Handlers {
  struct sigaction actions[std::size(kSignals)] = {};
};

SignalPipe::SignalPipe() {
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  previous_ = std::make_unique<Handlers>();
  struct sigaction action = {};
  action.sa_handler = WriteSignalToPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &previous_->actions[i]);
}

SignalPipe::~SignalPipe() {
  if (!previous_) return;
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
