#pragma once
// Ends Kalimo the way its close button does when the desktop session ends or
// a SIGTERM, SIGINT or SIGHUP arrives: open dialogs are cancelled, the main
// window's close path runs (it writes the settings), then the program quits,
// even when the save was refused, since an ending session cannot wait for
// ever: after a signal the refusal is told first, at the session's end only
// when the session manager allows it. A second signal while the close path
// waits (say, on a message box) cancels that too and quits.
//
// The signal handler only writes the signal's number into a pipe
// (platform/linux/signal_pipe.h); a socket notifier reads it on the
// user-interface thread, where the close runs.
#include <QObject>
#include <functional>
#include <memory>

class TForm1;
class QSocketNotifier;

namespace host {
class SignalPipe;
}  // namespace host

class SessionEnd : public QObject {
 public:
  explicit SessionEnd(TForm1& mainForm, std::function<void()> quit = DefaultQuit);
  ~SessionEnd() override;

  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

 private:
  static void DefaultQuit();
  static void CloseModalDialogs();
  // mayAsk: a refused save may be told in a message box before the quit.
  void End(bool mayAsk);
  void OnSignalPipeReadable();

  TForm1& mainForm_;
  std::function<void()> quit_;
  std::unique_ptr<host::SignalPipe> signalPipe_;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool ending_ = false;
};
