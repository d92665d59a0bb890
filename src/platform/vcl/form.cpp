#include "platform/vcl/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/paint_warm_up.h"
#include "platform/vcl/window_accessibility.h"

namespace {

// The form that was last active; a form becoming active again after another
// application had the focus does not fire OnActivate.
TForm* lastActiveForm = nullptr;

QScreen* ScreenOf(const QWidget* widget) {
  return widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
}

class FormWidget : public QWidget {
 public:
  explicit FormWidget(TForm* form) : form_(form) {}

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) form_->HandleActivated();
    if (event->type() == QEvent::WindowStateChange) form_->HandleWindowStateChange();
    QWidget::changeEvent(event);
  }
  bool event(QEvent* event) override {
    // The window system's reports are read where they arrive, at the
    // native window: the widget's own geometry may already hold a request
    // that the window manager has not answered yet.
    if (event->type() == QEvent::WinIdChange && windowHandle())
      windowHandle()->installEventFilter(this);
    return QWidget::event(event);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == windowHandle()) {
      if (event->type() == QEvent::Move) {
        const QPoint at = static_cast<QMoveEvent*>(event)->pos();
        form_->HandleWindowMoved(at.x(), at.y());
      } else if (event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        form_->HandleWindowResized(size.width(), size.height());
      } else if (event->type() == QEvent::Expose) {
        form_->HandleExposed();
      }
    }
    return QWidget::eventFilter(watched, event);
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
  InstallWindowAccessibility();
  normalBounds_ = Bounds(Left(), Top(), Width(), Height());
  beforeLastMove_ = beforeLastResize_ = normalBounds_;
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
  beforeLastMove_ = beforeLastResize_ = normalBounds_;
  if (windowState_ != TWindowState::wsNormal) {
    windowState_ = TWindowState::wsNormal;
    if (Widget()->isVisible()) PlaceOnScreen();
  }
  ApplyNormalBounds();
}

void TForm::ApplyNormalBounds() {
  // A window's position is that of its frame (as Left and Top read it); its
  // geometry would place the client area there and the window would creep
  // by the frame's size at every round trip. None of the moves and resizes
  // reported meanwhile is a change of the normal bounds.
  const TRect bounds = normalBounds_;
  QWidget* w = Widget();
  reportedClient_.reset();
  applyingNormalBounds_ = true;
  w->resize(bounds.Width(), bounds.Height());
  w->move(bounds.Left, bounds.Top);
  // Once the window is on the screen the toolkit turns a frame position into
  // the client area's from the frame's size as the window manager last told
  // it, which is out of date just after a maximise (a maximised window has a
  // smaller frame): the window would land a border's width off. The frame
  // position itself goes to the window manager as well, which puts the
  // frame there whatever its size has become.
  if (w->isVisible() && w->windowHandle())
    w->windowHandle()->setFramePosition(QPoint(bounds.Left, bounds.Top));
  applyingNormalBounds_ = false;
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
  if (windowState_ == TWindowState::wsMinimized && previous != TWindowState::wsMinimized)
    stateBeforeMinimise_ = previous;
  if (windowState_ == TWindowState::wsMaximized && previous == TWindowState::wsNormal)
    UndoReportsOfAMaximise();
  // Restored, by the program or at the window manager: the window manager
  // would give back the bounds the window was first shown with, which for a
  // window shown maximised are the screen's.
  if (windowState_ == TWindowState::wsNormal && previous != TWindowState::wsNormal)
    ApplyNormalBounds();
}

// A window manager may report the maximised size, and the maximised place,
// before the maximised state. What those reports gave the normal bounds is
// taken back: the window's frame is then as large as the screen's work area,
// and at its corner.
void TForm::UndoReportsOfAMaximise() {
  const QScreen* screen = ScreenOf(Widget());
  if (!reportedClient_ || !screen) return;
  const TRect frame = FrameOf(*reportedClient_);
  reportedClient_.reset();
  const QRect area = screen->availableGeometry();
  const QMargins edges = Widget()->windowHandle()->frameMargins();
  if (frame.Width() + edges.left() + edges.right() < area.width() ||
      frame.Height() + edges.top() + edges.bottom() < area.height())
    return;
  if (frame.Width() == normalBounds_.Width() && frame.Height() == normalBounds_.Height()) {
    const TRect& before = beforeLastResize_;
    normalBounds_ = Bounds(normalBounds_.Left, normalBounds_.Top, before.Width(), before.Height());
  }
  if (frame.Left <= area.left() && frame.Top <= area.top() && frame.Left == normalBounds_.Left &&
      frame.Top == normalBounds_.Top) {
    const TRect& before = beforeLastMove_;
    normalBounds_ = Bounds(before.Left, before.Top, normalBounds_.Width(), normalBounds_.Height());
  }
}

bool TForm::OnScreen() const {
  const QWindow* window = Widget()->windowHandle();
  return window && window->isExposed();
}

// Until the window is on the screen, what the window system reports is its
// placing of the window (perhaps before it has told the frame's size), not
// the user's doing: the bounds asked for stay the normal ones. A window
// manager places the frame before it shows the window.
bool TForm::TakesReports() const {
  const QWidget* w = Widget();
  return !applyingNormalBounds_ && w->isVisible() && windowState_ == TWindowState::wsNormal &&
         !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) &&
         OnScreen();
}

// The frame's size is asked each time: the window manager tells it apart
// from the moves and resizes, and may tell it after them.
TRect TForm::FrameOf(const TRect& client) const {
  const QWindow* window = Widget()->windowHandle();
  const QMargins frame = window ? window->frameMargins() : QMargins();
  return Bounds(client.Left - frame.left(), client.Top - frame.top(), client.Width(),
                client.Height());
}

TRect TForm::ClientOf(const TRect& frameBounds) const {
  const QWindow* window = Widget()->windowHandle();
  const QMargins frame = window ? window->frameMargins() : QMargins();
  return Bounds(frameBounds.Left + frame.left(), frameBounds.Top + frame.top(), frameBounds.Width(),
                frameBounds.Height());
}

void TForm::HandleWindowMoved(int left, int top) {
  if (!TakesReports()) return;
  const TRect client = reportedClient_.value_or(ClientOf(normalBounds_));
  reportedClient_ = Bounds(left, top, client.Width(), client.Height());
  TakeReportedBounds();
}

void TForm::HandleWindowResized(int width, int height) {
  if (!TakesReports()) return;
  const TRect client = reportedClient_.value_or(ClientOf(normalBounds_));
  reportedClient_ = Bounds(client.Left, client.Top, std::max(0, width), std::max(0, height));
  TakeReportedBounds();
}

// The frame's size may have come after the last report: the window is shown
// once the window manager has told all.
void TForm::HandleExposed() {
  if (TakesReports() && reportedClient_) normalBounds_ = FrameOf(*reportedClient_);
}

void TForm::TakeReportedBounds() {
  const TRect now = FrameOf(*reportedClient_);
  if (now.Left != normalBounds_.Left || now.Top != normalBounds_.Top)
    beforeLastMove_ = normalBounds_;
  if (now.Width() != normalBounds_.Width() || now.Height() != normalBounds_.Height())
    beforeLastResize_ = normalBounds_;
  normalBounds_ = now;
}

TRect TForm::NormalBounds() const {
  // With the frame's size as the window manager tells it now.
  return reportedClient_ && TakesReports() ? FrameOf(*reportedClient_) : normalBounds_;
}

TRect TForm::BoundsToKeep() const {
  if (keptDuringTemporaryLayout_) return *keptDuringTemporaryLayout_;
  const bool maximised = windowState_ == TWindowState::wsMaximized ||
                         (windowState_ == TWindowState::wsMinimized &&
                          stateBeforeMinimise_ == TWindowState::wsMaximized);
  return maximised ? Bounds(Left(), Top(), Width(), Height()) : NormalBounds();
}

void TForm::BeginTemporaryLayout() {
  if (!keptDuringTemporaryLayout_) keptDuringTemporaryLayout_ = BoundsToKeep();
}

void TForm::PlaceOnScreen() {
  QWidget* w = Widget();
  QScreen* screen = ScreenOf(w);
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
  // A shown form is the active one at once, before its first paint: its
  // activation handler fills it before anything is drawn, and before the
  // window is handed to the window system, so that the place and state it
  // gives the window are those the window is first shown with (a window
  // shown maximised and then put elsewhere is two requests to the window
  // manager, which may answer them in its own way). The window system's
  // activation that follows finds it active already.
  HandleActivated();
  PlaceOnScreen();
  Widget()->raise();
  Widget()->activateWindow();
  if (activeControl_) activeControl_->SetFocus();
  if (!shownBefore_) WarmUpFirstPaint(Widget());
  shownBefore_ = true;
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
