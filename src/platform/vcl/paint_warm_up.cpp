#include "platform/vcl/paint_warm_up.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace {

class PaintWarmUp : public std::enable_shared_from_this<PaintWarmUp> {
 public:
  // Loading a font is the larger part of a control's first paint, and
  // the window manager may show the window after a few controls: the first
  // control of each font comes first, then the others.
  explicit PaintWarmUp(QWidget* window) : window_(window) {
    QSet<QString> fonts;
    QList<QPointer<QWidget>> later;
    for (QWidget* control : window->findChildren<QWidget*>()) {
      const QString font = control->font().key();
      if (fonts.contains(font)) {
        later.append(control);
      } else {
        fonts.insert(font);
        controls_.append(control);
      }
    }
    controls_.append(later);
  }

  void ScheduleNext() {
    QTimer::singleShot(0, window_, [self = shared_from_this()] { self->PaintNext(); });
  }

 private:
  void PaintNext() {
    if (!window_ || !window_->isVisible()) return;
    const QWindow* native = window_->windowHandle();
    if (native && native->isExposed()) return;  // the real paint is due
    while (!controls_.isEmpty()) {
      const QPointer<QWidget> control = controls_.takeFirst();
      if (!control || !control->isVisible() || control->size().isEmpty()) continue;
      // The backing store's format, so that the glyphs land in the cache
      // the window's paint reads. The control alone: no background, no
      // children (each child has its own turn).
      QImage scratch(control->size(), QImage::Format_RGB32);
      control->render(&scratch, QPoint(), QRegion(), QWidget::RenderFlags());
      ScheduleNext();
      return;
    }
  }

  QPointer<QWidget> window_;
  QList<QPointer<QWidget>> controls_;
};

}  // namespace

void WarmUpFirstPaint(QWidget* window) { std::make_shared<PaintWarmUp>(window)->ScheduleNext(); }
