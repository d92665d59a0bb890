/*
 * Lets a test respond to a dialog whose opening call blocks: AnswerNextModal() returns at once and
 * leaves a timer polling, and the dialog's own event loop then runs that timer. The remaining
 * functions are meant for use inside such an answer, to read a message box or press its buttons.
 */
#include "support/modal_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <memory>

void AnswerNextModal(std::function<void(QWidget* dialog)> answer) {
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [answer, waited, poll] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      answer(modal);
      *poll = nullptr;
      return;
    }
    // Giving up is silent: the answer never runs and no test failure is recorded here.
    if (waited->elapsed() > 5000) {
      *poll = nullptr;
      return;
    }
    QTimer::singleShot(10, [poll] {
      if (*poll) (*poll)();
    });
  };
  QTimer::singleShot(0, [poll] { (*poll)(); });
}

QString MessageBoxText(QWidget* dialog) {
  auto* box = qobject_cast<QMessageBox*>(dialog);
  return box ? box->text() : QString();
}

void AcceptMessageBox(QWidget* dialog) {
  auto* box = qobject_cast<QMessageBox*>(dialog);
  // Another kind of dialog is simply closed, and null is ignored.
  if (!box) {
    if (dialog) dialog->close();
    return;
  }
  const auto buttons = box->buttons();
  if (!buttons.isEmpty())
    buttons.first()->click();
  else
    box->close();
}

QStringList MessageBoxButtons(QWidget* dialog) {
  QStringList captions;
  if (auto* box = qobject_cast<QMessageBox*>(dialog))
    for (QAbstractButton* button : box->buttons()) captions << button->text().remove('&');
  return captions;
}

// Both sides are compared without marks, so "&Yes" matches the caption "Yes". When no button
// matches, the dialog is closed rather than left blocking the test.
void ClickMessageBoxButton(QWidget* dialog, const QString& caption) {
  if (auto* box = qobject_cast<QMessageBox*>(dialog))
    for (QAbstractButton* button : box->buttons())
      if (button->text().remove('&') == caption) return button->click();
  if (dialog) dialog->close();
}
