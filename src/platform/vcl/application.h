#pragma once
// TApplication: the process-wide application object. It keeps the title, the
// help file and the icon, creates the forms (the first one is the main
// window), runs the message loop, and is the default handler for exceptions
// that escape an event handler: the message is shown in an error box and the
// program goes on.
#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/component.h"

class ClassicLook;
class TForm;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  const std::string& Title() const { return title_; }
  void setTitle(const std::string& title);
  const std::string& HelpFile() const { return helpFile_; }
  void setHelpFile(const std::string& file) { helpFile_ = file; }

  TForm* MainForm() const { return mainForm_; }

  // Creates a form owned by the application; the first becomes MainForm.
  template <typename Form>
  void CreateForm(Form*& reference) {
    reference = new Form(this);
    if (!mainForm_) mainForm_ = reference;
  }

  // Shows the main form and runs the message loop until it closes; 0.
  int Run();
  void Terminate();

  // Opens the help file at a topic context.
  bool HelpContext(int context);

  // Runs one event handler; an exception it lets through is shown.
  void Guard(const std::function<void()>& handler);
  void ShowException(const std::string& message);

 private:
  std::string title_;
  std::string helpFile_;
  TForm* mainForm_ = nullptr;
  std::unique_ptr<ClassicLook> look_;
};

// The one application object; made by the process entry (or a test).
extern TApplication* Application;
