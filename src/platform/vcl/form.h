#pragma once
// TForm: a top-level window. Its controls are its owned components; it fires
// OnActivate when it becomes the active form of the application (coming back
// from another application does not count), OnClose when it is closed, opens
// help at its HelpContext on the help key, and runs modally with ShowModal.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/modal_result.h"
#include "platform/vcl/rect.h"

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormBorderStyle { bsSizeable, bsDialog };
enum class TPosition { poDesigned, poScreenCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
// How PrintFormImage scales the form's image onto the page.
enum class TPrintScale { poNone, poProportional, poPrintToFit };

// Whether a window is maximised, and where it goes when it is not.
struct TWindowPlacement {
  TWindowState state = TWindowState::wsNormal;
  TRect normalBounds;
  friend bool operator==(const TWindowPlacement&, const TWindowPlacement&) = default;
};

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
  // client area. A maximised or minimised window becomes a normal one there.
  void SetBounds(int left, int top, int width, int height) override;
  // The bounds the window has when it is neither maximised nor minimised,
  // which it takes again when it is restored. Kept here: the window system
  // knows them only once the window has been shown in the normal state.
  const TRect& NormalBounds() const { return normalBounds_; }
  TWindowPlacement Placement() const { return {windowState_, normalBounds_}; }
  void setPlacement(const TWindowPlacement& placement);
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
  void HandleWindowStateChange();
  void HandleGeometryChange();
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
  void ApplyNormalBounds();
  void CorrectFramePlacement(bool last);

  TWindowState windowState_ = TWindowState::wsNormal;
  TRect normalBounds_;
  // The normal bounds before the last move or resize that the window system
  // reported, and when that was.
  TRect previousNormalBounds_;
  std::chrono::steady_clock::time_point lastNormalChange_;
  bool applyingNormalBounds_ = false;
  // Where the frame was asked to go, while that is being checked.
  struct FramePlacement {
    int left = 0;
    int top = 0;
    int triesLeft = 0;
  };
  std::optional<FramePlacement> framePlacement_;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TPosition position_ = TPosition::poDesigned;
  TPrintScale printScale_ = TPrintScale::poProportional;
  TModalResult modalResult_ = mrNone;
  bool inModalLoop_ = false;
  TControl* activeControl_ = nullptr;
};
