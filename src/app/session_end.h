#pragma once
// How Kalimo meets the end of its session and the signals that end it.
//
// - The session manager's save (its checkpoint, and the first step of a
//   logout) writes the settings and nothing more: the program goes on. A
//   refused save is told on stderr, and in a message box only when the
//   session manager lets the program talk to the user about errors.
// - The session's real end (the manager's last word, which ends the message
//   loop) and a SIGTERM, SIGINT or SIGHUP close the main window as its close
//   button does, with no one to ask: open dialogs are cancelled, the
//   settings are written, a refused save is told on stderr, and the program
//   quits with 0. Any number of signals end it once.
//
// The signal handler only writes the signal's number into a pipe
// (platform/linux/signal_pipe.h), made first thing by the process entry; a
// socket notifier reads it on the user-interface thread, where the close
// runs.
#include <QObject>
#include <functional>
#include <memory>

class TForm1;
class QEvent;
class QSocketNotifier;

namespace host {
class SignalPipe;
}  // namespace host

// The ending signals caught from the very start of the process, for good:
// made first thing in main, before the toolkit starts; a signal that comes
// before the message loop runs waits for it.
class EndingSignalsCaught {
 public:
  EndingSignalsCaught();
  ~EndingSignalsCaught();
  EndingSignalsCaught(const EndingSignalsCaught&) = delete;
  EndingSignalsCaught& operator=(const EndingSignalsCaught&) = delete;

  host::SignalPipe& Pipe() { return *pipe_; }

 private:
  std::unique_ptr<host::SignalPipe> pipe_;
};

class SessionEnd : public QObject {
 public:
  // signalPipe: the pipe the process made at its start; when none is given,
  // one is made here (and given back at the end).
  explicit SessionEnd(TForm1& mainForm, std::function<void()> quit = DefaultQuit,
                      host::SignalPipe* signalPipe = nullptr);
  ~SessionEnd() override;

  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  // Ends the message loop with 0.
  static void DefaultQuit();

  // The session manager's save request. mayTellErrors asks the session
  // manager whether the user may be told of an error (it may wait for the
  // manager's answer); it is asked only when the save was refused.
  void CommitData(const std::function<bool()>& mayTellErrors);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void CloseModalDialogs();
  // Closes the main window with no one to ask, then quits.
  void End();
  void OnSignalPipeReadable();

  TForm1& mainForm_;
  std::function<void()> quit_;
  std::unique_ptr<host::SignalPipe> ownSignalPipe_;
  host::SignalPipe* signalPipe_;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool ending_ = false;
};
