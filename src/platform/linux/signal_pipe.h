#pragma once
// The signals that end a program from outside (SIGTERM, SIGINT, SIGHUP),
// turned into bytes on a pipe that an event loop watches: the signal
// handler only writes the signal's number into the pipe, and whatever the
// signal should set off runs when the loop finds the pipe readable, on the
// loop's own thread.
//
// One SignalPipe at a time: its handlers write to the pipe last made.
#include <memory>
#include <span>

namespace host {

class SignalPipe {
 public:
  // Catches the ending signals until it is destroyed; their former handling
  // comes back then. A pipe that cannot be made catches nothing.
  SignalPipe();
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
};

}  // namespace host
