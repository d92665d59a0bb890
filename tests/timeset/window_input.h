#pragma once
// Keys and mouse clicks delivered the way the window system delivers them:
// through the window, so that shortcuts (Esc), focus on press and the focus
// widget's key handling all take part, as they do for a user.
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

QT_BEGIN_NAMESPACE
// Exported by QtGui for input simulation.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& text,
                                    bool autorepeat, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers modifiers,
                                      int timestamp);
QT_END_NAMESPACE

namespace window_input {

// Presses and releases a key in the window that holds `widget`.
inline void PressKey(QWidget* widget, Qt::Key key, const QString& text = {}) {
  QPointer<QWindow> window = widget->window()->windowHandle();
  qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
  if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1);
  QApplication::processEvents();
}

// Types digits and signs into the focus widget of the window of `widget`.
inline void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) PressKey(widget, Qt::Key(c.unicode()), QString(c));
}

// A left click in the middle of `widget`.
inline void Click(QWidget* widget) {
  static int timestamp = 0;
  QWindow* window = widget->window()->windowHandle();
  const QPointF local = widget->mapTo(widget->window(), widget->rect().center());
  const QPointF global = widget->mapToGlobal(widget->rect().center());
  timestamp += 1000;  // far enough apart never to make a double click
  qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                      QEvent::MouseButtonPress, Qt::NoModifier, timestamp);
  QApplication::processEvents();
  if (QPointer<QWindow> still = window)
    qt_handleMouseEvent(still, local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, timestamp + 50);
  QApplication::processEvents();
}

}  // namespace window_input
