#pragma once
// Answers a modal dialog that the code under test is about to open: the
// answer runs on the dialog once it is the active modal widget.
#include <QStringList>
#include <QWidget>
#include <functional>

// Schedules `answer` for the next modal widget that appears (within 5 s).
void AnswerNextModal(std::function<void(QWidget* dialog)> answer);

// The text of a message box, or empty when `dialog` is none.
QString MessageBoxText(QWidget* dialog);

// Closes a message box with its first button.
void AcceptMessageBox(QWidget* dialog);

// The captions of a message box's buttons, without their "&" marks.
QStringList MessageBoxButtons(QWidget* dialog);

// Clicks the message box button with that caption (without "&" marks).
void ClickMessageBoxButton(QWidget* dialog, const QString& caption);
