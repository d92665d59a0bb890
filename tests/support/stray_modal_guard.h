#pragma once
// Fails the test and closes any modal dialog that stays open for more than
// half a second, so an unexpected message box ends the test instead of
// hanging it. Dialogs answered through AnswerNextModal are closed long
// before that.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "support/modal_answer.h"

class StrayModalGuard {
 public:
  StrayModalGuard() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal == seen_) {
        ADD_FAILURE() << "unexpected dialog: " << MessageBoxText(modal).toStdString();
        AcceptMessageBox(modal);
        modal = nullptr;
      }
      seen_ = modal;
    });
    timer_.start(300);
  }

 private:
  QTimer timer_;
  QPointer<QWidget> seen_;
};
