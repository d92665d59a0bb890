#include "app/session_end.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include "mainform/klmo1.h"
#include "platform/linux/session_manager_link.h"
#include "platform/linux/signal_pipe.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/exceptions.h"

namespace {

SessionEnd* linkWatcher = nullptr;

}  // namespace

EndingSignalsCaught::EndingSignalsCaught()
    : pipe_(std::make_unique<host::SignalPipe>(host::SignalPipe::AtDestruction::KeepIgnoring)) {}

EndingSignalsCaught::~EndingSignalsCaught() = default;

SessionEnd::SessionEnd(TForm1& mainForm, std::function<void()> quit, host::SignalPipe* signalPipe)
    : mainForm_(mainForm), quit_(std::move(quit)), signalPipe_(signalPipe) {
  if (!signalPipe_) {
    ownSignalPipe_ = std::make_unique<host::SignalPipe>();
    signalPipe_ = ownSignalPipe_.get();
  }
  if (signalPipe_->IsOpen()) {
    // Signals that came before this point wait in the pipe: the notifier
    // finds it readable as soon as the loop runs.
    notifier_ =
        std::make_unique<QSocketNotifier>(signalPipe_->ReadableDescriptor(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionEnd::OnSignalPipeReadable);
  }
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(
        gui, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager& manager) {
          CommitData([&manager] { return manager.allowsErrorInteraction(); });
          manager.release();
        },
        Qt::DirectConnection);
    // The session manager's last word asks the application to quit, which
    // would close the windows as their close buttons do, asking the user;
    // it is taken here first and ends the program with no one to ask.
    gui->installEventFilter(this);
    // A session manager that goes away takes no settings with it: they are
    // written, with no one to ask, and the program goes on (the error comes
    // from inside the connection library: the save runs once it has
    // returned).
    if (qEnvironmentVariableIsSet("SESSION_MANAGER")) {
      linkWatcher = this;
      host::CatchSessionManagerLinkErrors([] {
        if (linkWatcher)
          QMetaObject::invokeMethod(
              linkWatcher, [] { linkWatcher->CommitData([] { return false; }); },
              Qt::QueuedConnection);
      });
    }
    // A loop that ends from elsewhere leaves no loop to answer a message box.
    connect(gui, &QCoreApplication::aboutToQuit, this, [this] {
      if (!ending_ && mainForm_.Widget()->isVisible()) End();
    });
  }
}

SessionEnd::~SessionEnd() {
  if (linkWatcher == this) linkWatcher = nullptr;
  if (auto* application = QCoreApplication::instance()) application->removeEventFilter(this);
  // The notifier goes before the pipe it watches; a pipe of our own gives
  // the signals their former handling back.
  notifier_.reset();
  ownSignalPipe_.reset();
}

// Not quit(): that closes every window first, and a main window whose save
// was refused would refuse again and keep the program running.
void SessionEnd::DefaultQuit() { QCoreApplication::exit(0); }

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
  // A quit while the main window is up, and not from its own close: the
  // close button's quit comes while the window closes.
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && !ending_ &&
      mainForm_.Widget()->isVisible() && !mainForm_.CloseGoesAhead())
    End();
  return QObject::eventFilter(watched, event);
}

void SessionEnd::CommitData(const std::function<bool()>& mayTellErrors) {
  // Before the first activation the settings have not been read: writing
  // them now would put the design values over the user's.
  if (ending_ || !mainForm_.Activated()) return;
  try {
    mainForm_.SaveSettings();
  } catch (const EInOutError& error) {
    TForm1::TellRefusedSave(error.Message());
    // The program goes on: the box only tells, and the save is tried again
    // when the window closes.
    if (mayTellErrors()) MessageDlg(error.Message(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
  }
}

void SessionEnd::OnSignalPipeReadable() {
  // Which of the signals came, and how many, makes no difference: the first
  // ends the program, the others find it ending.
  signalPipe_->ReadSignal();
  End();
}

void SessionEnd::End() {
  if (ending_) return;
  ending_ = true;
  // Open dialogs are cancelled, as their Cancel button would: none of them
  // carries out what it was opened for (the Time Set dialog sets no time).
  CloseModalDialogs();
  if (mainForm_.Activated()) {
    mainForm_.setUnattendedClose(true);
    mainForm_.Close();
  }
  quit_();
}

void SessionEnd::CloseModalDialogs() {
  while (QWidget* dialog = QApplication::activeModalWidget()) {
    // A message box whose buttons include no Cancel ignores close(); its
    // rejection still ends it, as Esc would.
    if (auto* box = qobject_cast<QDialog*>(dialog))
      box->reject();
    else
      dialog->close();
    if (dialog->isVisible()) break;  // it would not close
  }
}
