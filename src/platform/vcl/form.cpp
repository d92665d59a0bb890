#include "platform/vcl/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"

namespace {

// The form that was last active; a form becoming active again after another
// application had the focus does not fire OnActivate.
TForm* lastActiveForm = nullptr;

class FormWidget : public QWidget {
 public:
  explicit FormWidget(TForm* form) : form_(form) {}

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) form_->HandleActivated();
    QWidget::changeEvent(event);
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
  windowState_ = state;
  if (Widget()->isVisible()) PlaceOnScreen();
}

void TForm::setBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  if (style == TFormBorderStyle::bsDialog) {
    Widget()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  } else {
    Widget()->setWindowFlags(Qt::Window);
  }
}

void TForm::setClientSize(int width, int height) { Widget()->resize(width, height); }

void TForm::SetBounds(int left, int top, int width, int height) {
  // A window's position is that of its frame (as Left and Top read it); its
  // geometry would place the client area there and the window would creep
  // by the frame's size at every round trip.
  Widget()->move(left, top);
  Widget()->resize(std::max(0, width), std::max(0, height));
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
