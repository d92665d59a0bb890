#include "platform/vcl/application.h"

#include <QApplication>
#include <QFont>
#include <exception>

#include "platform/vcl/classic_style.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/form.h"
#include "platform/vcl/glyphs.h"
#include "platform/vcl/window_accessibility.h"
#include "platform/win/help.h"

TApplication* Application = nullptr;

namespace {

constexpr int kDefaultPointSize = 9;

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
  Application = this;
  InstallWindowAccessibility();
  // Text without a font of its own (message boxes, tool tips) uses the face
  // that stands in for the framework's default one, at the toolkit's own
  // default size, whatever font the desktop sets.
  QFont defaultFont = TFont("MS Sans Serif", -11, clWindowText).ToQFont();
  defaultFont.setPointSize(kDefaultPointSize);
  look_ = std::make_unique<ClassicLook>(defaultFont);
  // The icon the process entry gave the windows stays; the program's own
  // picture stands in without one.
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(ApplicationIcon());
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
