#include "app/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>

#include "mainform/klmo1.h"

namespace {

// The self-pipe: [0] is read by the notifier, [1] written by the handler.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignalToPipe(int signalNumber) {
  const int savedErrno = errno;
  const char byte = static_cast<char>(signalNumber);
  // Only async-signal-safe calls here; a full pipe already holds a wake-up.
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

SessionEnd::SessionEnd(TForm1& mainForm, std::function<void()> quit)
    : mainForm_(mainForm), quit_(std::move(quit)) {
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionEnd::OnSignalPipeReadable);
    struct sigaction action = {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
      sigaction(kSignals[i], &action, &previous_[i]);
  }
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { End(); });
    // The loop may also end from outside (the session manager's last word):
    // a window that is still up has not run its close path yet.
    connect(gui, &QCoreApplication::aboutToQuit, this, [this] {
      if (!ending_ && mainForm_.Widget()->isVisible()) End();
    });
  }
}

SessionEnd::~SessionEnd() {
  if (!notifier_) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &previous_[i], nullptr);
  notifier_.reset();
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void SessionEnd::DefaultQuit() { QCoreApplication::quit(); }

void SessionEnd::OnSignalPipeReadable() {
  char drained[64];
  while (read(signalPipe[0], drained, sizeof drained) > 0) {
  }
  End();
}

void SessionEnd::End() {
  // Open dialogs are cancelled, as their Cancel button would: none of them
  // carries out what it was opened for (the Time Set dialog sets no time).
  CloseModalDialogs();
  if (ending_) return quit_();
  ending_ = true;
  // Before the first activation the settings have not been read: writing
  // them now would put the design values over the user's.
  if (mainForm_.Activated()) mainForm_.Close();
  quit_();
}

void SessionEnd::CloseModalDialogs() {
  while (QWidget* dialog = QApplication::activeModalWidget()) {
    dialog->close();
    if (dialog->isVisible()) break;  // it would not close
  }
}
