#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/vcl/form.h"

namespace {

QString CaptionOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return "Warning";
    case TMsgDlgType::mtError:
      return "Error";
    case TMsgDlgType::mtInformation:
      return "Information";
    case TMsgDlgType::mtConfirmation:
      return "Confirm";
    case TMsgDlgType::mtCustom:
      break;
  }
  return QApplication::applicationName();
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return QMessageBox::Warning;
    case TMsgDlgType::mtError:
      return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
      return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
      return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
      break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSpec {
  const char* text;
  QMessageBox::ButtonRole role;
  TModalResult result;
};

ButtonSpec SpecOf(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes:
      return {"&Yes", QMessageBox::YesRole, mrYes};
    case TMsgDlgBtn::mbNo:
      return {"&No", QMessageBox::NoRole, mrNo};
    case TMsgDlgBtn::mbOK:
      return {"&OK", QMessageBox::AcceptRole, mrOk};
    case TMsgDlgBtn::mbCancel:
      return {"Cancel", QMessageBox::RejectRole, mrCancel};
    case TMsgDlgBtn::mbHelp:
      return {"&Help", QMessageBox::HelpRole, mrNone};
  }
  return {"&OK", QMessageBox::AcceptRole, mrOk};
}

}  // namespace

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type,
                        std::initializer_list<TMsgDlgBtn> buttons, int /*helpContext*/) {
  QMessageBox box(IconOf(type), CaptionOf(type), QString::fromStdString(msg), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setObjectName("MessageDlg");
  std::vector<std::pair<QAbstractButton*, TModalResult>> results;
  for (TMsgDlgBtn button : buttons) {
    const ButtonSpec spec = SpecOf(button);
    QPushButton* added = box.addButton(spec.text, spec.role);
    results.emplace_back(added, spec.result);
  }
  if (!results.empty()) box.setDefaultButton(static_cast<QPushButton*>(results.front().first));
  box.exec();
  for (auto& [widget, result] : results)
    if (box.clickedButton() == widget) return result;
  return mrCancel;
}

bool TColorDialog::Execute() {
  const QColor chosen =
      QColorDialog::getColor(ColorToQColor(color_), QApplication::activeWindow(), "Color");
  if (!chosen.isValid()) return false;
  color_ = QColorToColor(chosen);
  return true;
}

bool TFontDialog::Execute() {
  bool ok = false;
  const QFont chosen =
      QFontDialog::getFont(&ok, font_.ToQFont(), QApplication::activeWindow(), "Font");
  if (!ok) return false;
  font_.Assign(TFont::FromQFont(chosen, font_.Color()));
  return true;
}

namespace {
QPrinter& SharedPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}
}  // namespace

bool TPrintDialog::Execute() {
  QPrintDialog dialog(&SharedPrinter(), QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

void PrintFormImage(TForm& form) {
  const QPixmap image = form.ClientWidget()->grab();
  QPrinter& printer = SharedPrinter();
  QPainter painter(&printer);
  const QRect page = painter.viewport();
  QSize size = image.size();
  size.scale(page.size(), Qt::KeepAspectRatio);
  painter.drawPixmap(QRect(page.topLeft(), size), image);
}
