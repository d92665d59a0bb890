#pragma once
// TForm: a top-level window. Its controls are its owned components; it fires
// OnActivate when it becomes the active form of the application (coming back
// from another application does not count), OnClose when it is closed, opens
// help at its HelpContext on the help key, and runs modally with ShowModal.
#include <functional>
#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/modal_result.h"

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormBorderStyle { bsSizeable, bsDialog };
enum class TPosition { poDesigned, poScreenCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
// How PrintFormImage scales the form's image onto the page.
enum class TPrintScale { poNone, poProportional, poPrintToFit };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  TWindowState WindowState() const { return windowState_; }
  void setWindowState(TWindowState state);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void setBorderStyle(TFormBorderStyle style);
  TPosition Position() const { return position_; }
  void setPosition(TPosition position) { position_ = position; }
  void setClientSize(int width, int height);
  // Left and Top are the window's frame on the screen, Width and Height its
  // client area.
  void SetBounds(int left, int top, int width, int height) override;
  TPrintScale PrintScale() const { return printScale_; }
  void setPrintScale(TPrintScale scale) { printScale_ = scale; }

  void Show();
  void Hide();
  void Close();
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  void setModalResult(TModalResult result);
  bool Active() const;

  // The control that has the focus when the form is shown.
  void setActiveControl(TControl* control) { activeControl_ = control; }

  TNotifyEvent OnActivate;
  TCloseEvent OnClose;

  // The form's widget calls these.
  void HandleActivated();
  bool HandleCloseRequest();
  void HandleHelpKey();
  // Enter presses the button that has the focus, else the default button.
  void HandleEnterKey();
  // Presses the enabled, visible default button; false when there is none.
  bool PressDefaultButton();

  // Chains the tab order of every focusable control in creation order.
  void ApplyTabOrder();

 protected:
  void ApplyCaption() override;

 private:
  void PlaceOnScreen();

  TWindowState windowState_ = TWindowState::wsNormal;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TPosition position_ = TPosition::poDesigned;
  TPrintScale printScale_ = TPrintScale::poProportional;
  TModalResult modalResult_ = mrNone;
  bool inModalLoop_ = false;
  TControl* activeControl_ = nullptr;
};
