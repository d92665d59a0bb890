#include "platform/vcl/window_accessibility.h"

#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMessageBox>

#include "platform/vcl/accessible_figure.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"

namespace {

// A plain widget: a frame or a dialog while it is a window, as a form is,
// else a filler. A widget becomes a window or stops being one as it is
// parented, so the role is read each time.
class PlainWidgetInterface : public QAccessibleWidget {
 public:
  explicit PlainWidgetInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}
  QAccessible::Role role() const override {
    if (!widget()->isWindow()) return QAccessible::Client;
    return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
  }
};

class MessageBoxInterface : public QAccessibleWidget {
 public:
  explicit MessageBoxInterface(QMessageBox* box)
      : QAccessibleWidget(box, QAccessible::AlertMessage) {}
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Description || !own.isEmpty()) return own;
    return static_cast<QMessageBox*>(widget())->text();
  }
};

class ApplicationInterface : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && Application && Application->MainForm() &&
        !Application->MainForm()->Caption().empty())
      return QString::fromStdString(Application->MainForm()->Caption());
    return QAccessibleApplication::text(t);
  }
};

QAccessibleInterface* WindowInterfaceFor(const QString& key, QObject* object) {
  if (key == QLatin1String("QApplication") && object == qApp) return new ApplicationInterface;
  if (key == QLatin1String("QMessageBox"))
    if (auto* box = qobject_cast<QMessageBox*>(object)) return new MessageBoxInterface(box);
  // Only a widget of no class of its own: Qt's widgets have their interfaces.
  if (key == QLatin1String("QWidget") && object->metaObject() == &QWidget::staticMetaObject)
    return new PlainWidgetInterface(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

void InstallWindowAccessibility() { InstallAccessibleFactory(WindowInterfaceFor); }
