#pragma once
// Ends Kalimo the way its close button does when the desktop session ends or
// a SIGTERM, SIGINT or SIGHUP arrives: open dialogs are cancelled, the main
// window's close path runs (it writes the settings), then the program quits,
// even when the close was refused, since an ending session cannot wait for
// ever. A second signal while the close path waits (say, on a message box)
// cancels that too and quits.
//
// The signal handler only writes the signal's number into a pipe; a socket
// notifier reads it on the user-interface thread, where the close runs.
#include <signal.h>

#include <QObject>
#include <functional>
#include <iterator>
#include <memory>

class TForm1;
class QSocketNotifier;

class SessionEnd : public QObject {
 public:
  explicit SessionEnd(TForm1& mainForm, std::function<void()> quit = DefaultQuit);
  ~SessionEnd() override;

  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  // The signals that end the program this way.
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

 private:
  static void DefaultQuit();
  static void CloseModalDialogs();
  void End();
  void OnSignalPipeReadable();

  TForm1& mainForm_;
  std::function<void()> quit_;
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_[std::size(kSignals)] = {};
  bool ending_ = false;
};
