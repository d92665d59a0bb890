#include "app/session_end.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include "mainform/klmo1.h"
#include "platform/linux/signal_pipe.h"

SessionEnd::SessionEnd(TForm1& mainForm, std::function<void()> quit)
    : mainForm_(mainForm),
      quit_(std::move(quit)),
      signalPipe_(std::make_unique<host::SignalPipe>()) {
  if (signalPipe_->IsOpen()) {
    notifier_ =
        std::make_unique<QSocketNotifier>(signalPipe_->ReadableDescriptor(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionEnd::OnSignalPipeReadable);
  }
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // A refused save is only told while the session manager lets us talk to
    // the user; else a message box no one answers would hold up the logout.
    connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
      const bool mayAsk = manager.allowsInteraction();
      End(mayAsk);
      if (mayAsk) manager.release();
    });
    // The loop may also end from outside (the session manager's last word):
    // a window that is still up has not run its close path yet, and there is
    // no loop left to answer a message box.
    connect(gui, &QCoreApplication::aboutToQuit, this, [this] {
      if (!ending_ && mainForm_.Widget()->isVisible()) End(false);
    });
  }
}

SessionEnd::~SessionEnd() {
  // The notifier goes before the pipe it watches; the pipe gives the
  // signals their former handling back.
  notifier_.reset();
  signalPipe_.reset();
}

// Not quit(): that closes every window first, and a main window whose save
// was refused would refuse again and keep the program running.
void SessionEnd::DefaultQuit() { QCoreApplication::exit(0); }

void SessionEnd::OnSignalPipeReadable() {
  // Which of the signals came makes no difference: each ends the program.
  signalPipe_->ReadSignal();
  End(true);
}

void SessionEnd::End(bool mayAsk) {
  // Open dialogs are cancelled, as their Cancel button would: none of them
  // carries out what it was opened for (the Time Set dialog sets no time).
  CloseModalDialogs();
  if (ending_) return quit_();
  ending_ = true;
  // Before the first activation the settings have not been read: writing
  // them now would put the design values over the user's.
  if (mainForm_.Activated()) {
    mainForm_.setUnattendedClose(!mayAsk);
    mainForm_.Close();
  }
  quit_();
}

void SessionEnd::CloseModalDialogs() {
  while (QWidget* dialog = QApplication::activeModalWidget()) {
    dialog->close();
    if (dialog->isVisible()) break;  // it would not close
  }
}
