#include "platform/vcl/application.h"

#include <QApplication>
#include <QFont>
#include <exception>

#include "platform/vcl/classic_scheme.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/form.h"
#include "platform/vcl/glyphs.h"
#include "platform/win/help.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) {
  Application = this;
  InstallFontSubstitutions();
  // Text without a font of its own (message boxes, tool tips) uses the face
  // that stands in for the framework's default one, so no other face loads.
  QFont defaultFont = QApplication::font();
  defaultFont.setFamily(TFont("MS Sans Serif", -11, clWindowText).ToQFont().family());
  QApplication::setFont(defaultFont);
  // The icon the process entry gave the windows stays; the program's own
  // picture stands in without one.
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(ApplicationIcon());
  QApplication::setPalette(ClassicPalette());
}

TApplication::~TApplication() {
  if (Application == this) Application = nullptr;
}

void TApplication::setTitle(const std::string& title) { title_ = title; }

int TApplication::Run() {
  if (!mainForm_) return 0;
  mainForm_->Show();
  QApplication::exec();
  return 0;
}

void TApplication::Terminate() { QCoreApplication::quit(); }

bool TApplication::HelpContext(int context) {
  return win::WinHelp(helpFile_, win::HelpCommand::Context, context);
}

void TApplication::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Exception& e) {
    ShowException(e.Message());
  } catch (const std::exception& e) {
    ShowException(e.what());
  }
}

void TApplication::ShowException(const std::string& message) {
  MessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
}
