#include "platform/vcl/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"

namespace {

// The form that was last active; a form becoming active again after another
// application had the focus does not fire OnActivate.
TForm* lastActiveForm = nullptr;

// How long after a reported move or resize a new state may still belong to
// it.
constexpr auto kStateChangeLag = std::chrono::milliseconds(250);

// How often a window is moved again when its frame is reported elsewhere
// than asked, and when after its placing that is looked at.
constexpr int kFrameCorrections = 3;
constexpr std::chrono::milliseconds kFrameChecks[] = {std::chrono::milliseconds(100),
                                                      std::chrono::milliseconds(400),
                                                      std::chrono::milliseconds(1000)};

class FormWidget : public QWidget {
 public:
  explicit FormWidget(TForm* form) : form_(form) {}

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) form_->HandleActivated();
    if (event->type() == QEvent::WindowStateChange) form_->HandleWindowStateChange();
    QWidget::changeEvent(event);
  }
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    form_->HandleGeometryChange();
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    form_->HandleGeometryChange();
  }
  void closeEvent(QCloseEvent* event) override {
    if (form_->HandleCloseRequest())
      event->accept();
    else
      event->ignore();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F1) {
      form_->HandleHelpKey();
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      form_->HandleEnterKey();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  TForm* form_;
};

}  // namespace

TForm::TForm(TComponent* owner) : TControl(owner, new FormWidget(this)) {
  normalBounds_ = Bounds(Left(), Top(), Width(), Height());
  previousNormalBounds_ = normalBounds_;
  InitColor(clBtnFace);
  Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
  Widget()->hide();
  setParentFont(false);
  ApplyFont();
}

TForm::~TForm() {
  if (lastActiveForm == this) lastActiveForm = nullptr;
}

void TForm::setWindowState(TWindowState state) {
  const TWindowState previous = windowState_;
  windowState_ = state;
  if (!Widget()->isVisible()) return;
  PlaceOnScreen();
  if (state == TWindowState::wsNormal && previous != TWindowState::wsNormal) ApplyNormalBounds();
}

void TForm::setBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  if (style == TFormBorderStyle::bsDialog) {
    Widget()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  } else {
    Widget()->setWindowFlags(Qt::Window);
  }
}

void TForm::setClientSize(int width, int height) {
  Widget()->resize(width, height);
  if (windowState_ == TWindowState::wsNormal)
    normalBounds_ = Bounds(Left(), Top(), Width(), Height());
}

void TForm::SetBounds(int left, int top, int width, int height) {
  normalBounds_ = Bounds(left, top, std::max(0, width), std::max(0, height));
  previousNormalBounds_ = normalBounds_;
  if (windowState_ != TWindowState::wsNormal) {
    windowState_ = TWindowState::wsNormal;
    if (Widget()->isVisible()) PlaceOnScreen();
  }
  ApplyNormalBounds();
}

void TForm::ApplyNormalBounds() {
  // A window's position is that of its frame (as Left and Top read it); its
  // geometry would place the client area there and the window would creep
  // by the frame's size at every round trip. The move is reported before
  // the resize: neither report is a change of the normal bounds.
  const TRect bounds = normalBounds_;
  applyingNormalBounds_ = true;
  Widget()->move(bounds.Left, bounds.Top);
  Widget()->resize(bounds.Width(), bounds.Height());
  applyingNormalBounds_ = false;
  // The frame's place is worked out from the frame's size as the window
  // system last told it; just after a maximise (a maximised window has a
  // smaller frame) that is out of date, and the window lands a border's
  // width off, with no event to tell. So the place is looked at a few times
  // in the next second and the window moved again if need be.
  if (!Widget()->isVisible()) return;
  framePlacement_ = FramePlacement{bounds.Left, bounds.Top, kFrameCorrections};
  for (const auto delay : kFrameChecks) {
    const bool last = delay == std::end(kFrameChecks)[-1];
    QTimer::singleShot(delay, Widget(), [this, last] { CorrectFramePlacement(last); });
  }
}

// Moves the window again when the window system put its frame elsewhere than
// asked. The last look ends the checking.
void TForm::CorrectFramePlacement(bool last) {
  if (!framePlacement_) return;
  FramePlacement& wanted = *framePlacement_;
  if (windowState_ == TWindowState::wsNormal && wanted.triesLeft > 0 &&
      (Left() != wanted.left || Top() != wanted.top)) {
    --wanted.triesLeft;
    applyingNormalBounds_ = true;
    Widget()->move(wanted.left, wanted.top);
    applyingNormalBounds_ = false;
  }
  if (last) framePlacement_.reset();
}

void TForm::setPlacement(const TWindowPlacement& placement) {
  const TRect& r = placement.normalBounds;
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  setWindowState(placement.state);
}

void TForm::HandleWindowStateChange() {
  const Qt::WindowStates state = Widget()->windowState();
  const TWindowState previous = windowState_;
  if (state & Qt::WindowMinimized)
    windowState_ = TWindowState::wsMinimized;
  else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
    windowState_ = TWindowState::wsMaximized;
  else
    windowState_ = TWindowState::wsNormal;
  // A maximise at the window manager may report the new size just before
  // the new state; that size is not a normal one.
  if (windowState_ == TWindowState::wsMaximized &&
      std::chrono::steady_clock::now() - lastNormalChange_ < kStateChangeLag)
    normalBounds_ = previousNormalBounds_;
  // Restored, by the program or at the window manager: the window manager
  // would give back the bounds the window was first shown with, which for a
  // window shown maximised are the screen's.
  if (windowState_ == TWindowState::wsNormal && previous != TWindowState::wsNormal)
    ApplyNormalBounds();
}

void TForm::HandleGeometryChange() {
  QWidget* w = Widget();
  if (applyingNormalBounds_ || !w->isVisible() || windowState_ != TWindowState::wsNormal ||
      (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  // While its placing is checked, what the window system reports is not
  // the user's doing.
  if (framePlacement_) return;
  const TRect now = Bounds(Left(), Top(), Width(), Height());
  if (now == normalBounds_) return;
  previousNormalBounds_ = normalBounds_;
  normalBounds_ = now;
  lastNormalChange_ = std::chrono::steady_clock::now();
}

void TForm::PlaceOnScreen() {
  QWidget* w = Widget();
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (borderStyle_ == TFormBorderStyle::bsDialog) w->setFixedSize(w->size());
  if (windowState_ == TWindowState::wsMaximized) {
    // Without a window manager showMaximized() alone leaves the designed size.
    if (screen) w->setGeometry(screen->availableGeometry());
    w->showMaximized();
    return;
  }
  if (position_ == TPosition::poScreenCenter && screen) {
    QRect frame = w->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    w->move(frame.topLeft());
  }
  if (windowState_ == TWindowState::wsMinimized)
    w->showMinimized();
  else
    w->showNormal();
}

void TForm::Show() {
  TControl::Show();
  PlaceOnScreen();
  Widget()->raise();
  Widget()->activateWindow();
  if (activeControl_) activeControl_->SetFocus();
  // A shown form is the active one at once, before its first paint: its
  // activation handler fills it before anything is drawn. The window
  // system's activation that follows finds it active already.
  HandleActivated();
}

void TForm::Hide() {
  Widget()->hide();
  if (inModalLoop_ && modalResult_ == mrNone) modalResult_ = mrCancel;
}

void TForm::Close() { Widget()->close(); }

TModalResult TForm::ShowModal() {
  QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  modalResult_ = mrNone;
  Widget()->setWindowModality(Qt::ApplicationModal);
  inModalLoop_ = true;
  Show();
  QEventLoop loop;
  while (modalResult_ == mrNone && Widget()->isVisible())
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  inModalLoop_ = false;
  Widget()->hide();
  Widget()->setWindowModality(Qt::NonModal);
  // The window that opened the dialog becomes active again, as it does when
  // a window manager hands the focus back.
  if (previouslyActive && previouslyActive->isVisible()) previouslyActive->activateWindow();
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  return modalResult_;
}

void TForm::setModalResult(TModalResult result) {
  modalResult_ = result;
  if (inModalLoop_ && result != mrNone) Widget()->hide();
}

bool TForm::Active() const { return Widget()->isActiveWindow(); }

void TForm::HandleActivated() {
  if (lastActiveForm == this) return;
  lastActiveForm = this;
  if (OnActivate) Application->Guard([&] { OnActivate(this); });
}

bool TForm::HandleCloseRequest() {
  TCloseAction action = TCloseAction::caHide;
  bool handled = true;
  if (OnClose) {
    handled = false;
    Application->Guard([&] {
      OnClose(this, action);
      handled = true;
    });
  }
  // A close handler that failed keeps the window open, as caNone does.
  if (!handled || action == TCloseAction::caNone) return false;
  if (inModalLoop_ && modalResult_ == mrNone) modalResult_ = mrCancel;
  if (Application && Application->MainForm() == this) Application->Terminate();
  return true;
}

void TForm::HandleHelpKey() {
  int context = 0;
  for (QWidget* w = QApplication::focusWidget(); w && !context; w = w->parentWidget()) {
    for (TComponent* c : Components()) {
      auto* control = dynamic_cast<TControl*>(c);
      if (control && control->Widget() == w && control->HelpContext()) {
        context = control->HelpContext();
        break;
      }
    }
  }
  if (!context) context = HelpContext();
  if (context && Application) Application->Guard([&] { Application->HelpContext(context); });
}

void TForm::HandleEnterKey() {
  QWidget* focus = QApplication::focusWidget();
  for (TComponent* c : Components()) {
    auto* button = dynamic_cast<TButton*>(c);
    if (button && button->Widget() == focus) {
      button->Click();
      return;
    }
  }
  PressDefaultButton();
}

bool TForm::PressDefaultButton() {
  for (TComponent* c : Components()) {
    auto* button = dynamic_cast<TButton*>(c);
    if (button && button->Default() && button->Enabled() && button->Visible()) {
      button->Click();
      return true;
    }
  }
  return false;
}

void TForm::ApplyTabOrder() {
  QWidget* previous = nullptr;
  for (TComponent* c : Components()) {
    auto* control = dynamic_cast<TControl*>(c);
    if (!control || !(control->Widget()->focusPolicy() & Qt::TabFocus)) continue;
    if (previous) QWidget::setTabOrder(previous, control->Widget());
    previous = control->Widget();
  }
}

void TForm::ApplyCaption() { Widget()->setWindowTitle(QString::fromStdString(Caption())); }
