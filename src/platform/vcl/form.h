#pragma once
// TForm: a top-level window. Its controls are its owned components; it fires
// OnActivate when it becomes the active form of the application (coming back
// from another application does not count), OnClose when it is closed, opens
// help at its HelpContext on the help key, and runs modally with ShowModal.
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
  // They are the bounds last asked for until the window is on the screen;
  // from then on a move or resize that the window system reports (the
  // client area's, with the frame's size as the window manager tells it)
  // is the user's and gives the new normal bounds.
  TRect NormalBounds() const;
  // The bounds to give the window again in a later run: a maximised
  // window's own (so that it comes back maximised), else its normal bounds;
  // a minimised window's are those of the state it is restored to.
  TRect BoundsToKeep() const;
  // A layout the window takes for a while (to be printed, say) is not one
  // to keep: from the first call to the second, BoundsToKeep gives what it
  // gave at the first.
  void BeginTemporaryLayout();
  void EndTemporaryLayout() { keptDuringTemporaryLayout_.reset(); }
  TWindowPlacement Placement() const { return {windowState_, NormalBounds()}; }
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
  // What the window system reports of the window: the client area moved to
  // (left, top) or resized, and the window shown on the screen.
  void HandleWindowMoved(int left, int top);
  void HandleWindowResized(int width, int height);
  void HandleExposed();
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
  bool ShowsCaptionAsText() const override { return true; }

 private:
  void PlaceOnScreen();
  void ApplyNormalBounds();
  bool OnScreen() const;
  bool TakesReports() const;
  TRect FrameOf(const TRect& client) const;
  TRect ClientOf(const TRect& frame) const;
  void TakeReportedBounds();
  void UndoReportsOfAMaximise();

  TWindowState windowState_ = TWindowState::wsNormal;
  TWindowState stateBeforeMinimise_ = TWindowState::wsNormal;
  TRect normalBounds_;
  // The client area as the window system last reported it while the window
  // was normal and on the screen, after the bounds last asked for.
  std::optional<TRect> reportedClient_;
  // The normal bounds before the last reported move and before the last
  // reported resize that changed them.
  TRect beforeLastMove_;
  TRect beforeLastResize_;
  bool applyingNormalBounds_ = false;
  std::optional<TRect> keptDuringTemporaryLayout_;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TPosition position_ = TPosition::poDesigned;
  TPrintScale printScale_ = TPrintScale::poProportional;
  TModalResult modalResult_ = mrNone;
  bool inModalLoop_ = false;
  bool shownBefore_ = false;
  TControl* activeControl_ = nullptr;
};
