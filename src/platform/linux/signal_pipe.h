#pragma once
// The signals that end a program from outside (SIGTERM, SIGINT, SIGHUP),
// turned into bytes on a pipe that an event loop watches: the signal
// handler only writes the signal's number into the pipe, and whatever the
// signal should set off runs when the loop finds the pipe readable, on the
// loop's own thread.
//
// One SignalPipe at a time: its handlers write to the pipe last made.
//
// A process makes its pipe first thing, before any other start-up work, so
// that an ending signal never finds the default handling (which would end
// it at once, without its exit path); bytes written before anyone watches
// the pipe wait there.
#include <memory>
#include <span>

namespace host {

class SignalPipe {
 public:
  enum class AtDestruction {
    // The signals' former handling comes back.
    RestoreHandlers,
    // The handlers stay and from then on do nothing: a signal that comes
    // while the process is on its way out cannot cut that way short.
    KeepIgnoring,
  };

  // Catches the ending signals until it is destroyed. A pipe that cannot be
  // made catches nothing.
  explicit SignalPipe(AtDestruction atDestruction = AtDestruction::RestoreHandlers);
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // The signals caught.
  static std::span<const int> EndingSignals();

  bool IsOpen() const;
  // The end to watch for reading; -1 when the pipe is not open.
  int ReadableDescriptor() const;
  // Empties the pipe: the number of the last signal in it, 0 when it held
  // none.
  int ReadSignal();

 private:
  struct Handlers;
  std::unique_ptr<Handlers> previous_;
  AtDestruction atDestruction_;
};

}  // namespace host
