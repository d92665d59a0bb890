/*
 * Runs the modal message, colour, font and print dialogs on top of Qt's and turns their outcome
 * into the framework's results. Everything printed goes through one shared QPrinter, which
 * SetPrintToFile, the print dialog and PrintFormImage all change or draw on. The print file is
 * applied again before each use, so it wins over what the user last chose in the dialog.
 */
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include "platform/vcl/application.h"
#include "platform/vcl/exceptions.h"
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
  // A custom box bears the application's title, or none while there is no Application.
  return Application ? QString::fromStdString(Application->Title()) : QString();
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

// The & in a text marks its shortcut letter; the result is what MessageDlg returns for a click on
// that button.
struct ButtonKind {
  const char* text;
  QMessageBox::ButtonRole role;
  TModalResult result;
};

// A message box as wide as its longest line, up to the screen's width: Qt's
// own box wraps any line wider than 500 pixels, which leaves the end of a
// sentence (an error code) on a line of its own. Qt sizes the box, wrapping
// anew, when it is shown and again whenever its font, style or screen
// changes (a desktop theme applying its settings, a move to another screen);
// each of these ends in a change or a resize, after which the box is fitted
// again.
class FittedMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    Fit();
  }
  void changeEvent(QEvent* event) override {
    QMessageBox::changeEvent(event);
    // Before the box is visible there is nothing to fit, as showEvent will do it.
    if (isVisible()) Fit();
  }
  void resizeEvent(QResizeEvent* event) override {
    QMessageBox::resizeEvent(event);
    Fit();
  }

 private:
  // The label's word wrap doubles as the marker of work to do: Qt turns it on when sizing the box,
  // and Fit turns it off. The resize that setFixedSize causes calls Fit again, which finds the
  // wrap off and returns, so the recursion ends.
  void Fit() {
    auto* label = findChild<QLabel*>("qt_msgbox_label");
    if (!label || !label->wordWrap() || !layout()) return;
    label->setWordWrap(false);
    // With wrapping off, the smallest width the layout allows is that of the longest line.
    const int width = layout()->totalMinimumSize().width();
    // On a screen 1920 pixels wide the limit is 1880: a box of 900 is widened to fit, one of 2000
    // gets its wrap back and keeps Qt's size.
    if (width > screen()->availableGeometry().width() - kScreenMargin) {
      label->setWordWrap(true);
      return;
    }
    setFixedSize(width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                      : layout()->totalMinimumSize().height());
  }

  static constexpr int kScreenMargin = 40;
};

ButtonKind KindOf(TMsgDlgBtn button) {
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
  // Reached only by a value outside the enumeration, which gets an OK button.
  return {"&OK", QMessageBox::AcceptRole, mrOk};
}

}  // namespace

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type,
                        std::initializer_list<TMsgDlgBtn> buttons, int helpContext) {
  return MessageDlg(msg, type, buttons, {}, helpContext);
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type,
                        std::initializer_list<TMsgDlgBtn> buttons,
                        std::initializer_list<TMsgDlgCustomBtn> ownButtons, int /*helpContext*/) {
  EnsureFontSubstitutions();
  FittedMessageBox box(IconOf(type), CaptionOf(type), QString::fromStdString(msg),
                       QMessageBox::NoButton, QApplication::activeWindow());
  box.setObjectName("MessageDlg");
  // Pairs each button with its result in the order given, standard ones before custom ones. The
  // box owns the buttons, so the pointers hold only while it lives.
  std::vector<std::pair<QAbstractButton*, TModalResult>> results;
  for (TMsgDlgBtn button : buttons) {
    const ButtonKind kind = KindOf(button);
    QPushButton* added = box.addButton(kind.text, kind.role);
    results.emplace_back(added, kind.result);
  }
  for (const TMsgDlgCustomBtn& own : ownButtons)
    results.emplace_back(
        box.addButton(QString::fromStdString(own.caption), QMessageBox::ActionRole), own.result);
  // The first button listed answers Enter, wherever Qt places it: {mbNo, mbYes} makes No the
  // default.
  if (!results.empty()) box.setDefaultButton(static_cast<QPushButton*>(results.front().first));
  box.exec();
  for (auto& [widget, result] : results)
    if (box.clickedButton() == widget) return result;
  // No listed button was clicked, for instance when both lists were empty and Qt added an OK of
  // its own.
  return mrCancel;
}

bool TColorDialog::Execute() {
  const QColor chosen =
      QColorDialog::getColor(ColorToQColor(color_), QApplication::activeWindow(), "Color");
  // Cancelling yields an invalid colour, and the old one stays.
  if (!chosen.isValid()) return false;
  // The choice is stored as RGB, so a system colour that is accepted unchanged no longer carries
  // its index.
  color_ = QColorToColor(chosen);
  return true;
}

bool TFontDialog::Execute() {
  bool ok = false;
  const QFont chosen =
      QFontDialog::getFont(&ok, font_.ToQFont(), QApplication::activeWindow(), "Font");
  if (!ok) return false;
  // A QFont has no colour, so the present one is carried over.
  font_.Assign(TFont::FromQFont(chosen, font_.Color()));
  return true;
}

namespace {

// Built on first use, when the application already exists, and kept, so a choice made in the print
// dialog holds for later prints.
QPrinter& SharedPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

// Where SetPrintToFile sends the prints; empty for the chosen printer.
std::string& PrintFile() {
  static std::string path;
  return path;
}

void ApplyPrintFile(QPrinter& printer) {
  if (PrintFile().empty()) return;
  // Setting the format outright makes a PDF even of a path without that suffix.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(PrintFile()));
}

QAbstractPrintDialog::PrintDialogOptions QtOptions(TPrintDialogOptions options) {
  QAbstractPrintDialog::PrintDialogOptions qt =
      QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
  // This option works the other way round: printing to a file is offered unless it is set.
  if (!options.Contains(TPrintDialogOption::poDisablePrintToFile))
    qt |= QAbstractPrintDialog::PrintToFile;
  if (options.Contains(TPrintDialogOption::poPageNums)) qt |= QAbstractPrintDialog::PrintPageRange;
  if (options.Contains(TPrintDialogOption::poSelection)) qt |= QAbstractPrintDialog::PrintSelection;
  return qt;
}

void AddHelpButton(QPrintDialog& dialog, int helpContext) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  // A dialog without a Qt button box, such as a native one, gets no help button.
  if (!buttons) return;
  buttons->addButton(QDialogButtonBox::Help);
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, [helpContext] {
    if (Application) Application->Guard([&] { Application->HelpContext(helpContext); });
  });
}

// Printing to PDF needs no printer, so only the other format is checked.
bool PrinterInstalled(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat || printer.isValid();
}

std::string PrinterTitle(const QPrinter& printer) {
  const QString name = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                     : printer.printerName();
  return name.toStdString();
}

}  // namespace

std::string PrintToFile() { return PrintFile(); }

void SetPrintToFile(const std::string& path) {
  PrintFile() = path;
  QPrinter& printer = SharedPrinter();
  if (path.empty()) {
    // An empty name ends printing to a file; the native format then brings back the real printer.
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  } else {
    ApplyPrintFile(printer);
  }
}

bool TPrintDialog::Execute() {
  QPrinter& printer = SharedPrinter();
  ApplyPrintFile(printer);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setOptions(QtOptions(options_));
  if (options_.Contains(TPrintDialogOption::poHelp)) AddHelpButton(dialog, helpContext_);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog may have changed the output, so the file is applied once more.
  ApplyPrintFile(printer);
  if (options_.Contains(TPrintDialogOption::poWarning) && !PrinterInstalled(printer)) {
    MessageDlg("The printer chosen is not installed.", TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK},
               0);
    // A missing printer counts as a cancelled dialog, but only with poWarning set; otherwise the
    // caller learns of it when printing fails.
    return false;
  }
  return true;
}

void PrintFormImage(TForm& form) {
  // Only the client area is pictured, without the window's frame.
  const QPixmap image = form.ClientWidget()->grab();
  QPrinter& printer = SharedPrinter();
  ApplyPrintFile(printer);
  // The painter's destructor finishes the print job when the function returns.
  QPainter painter;
  if (!painter.begin(&printer)) throw EPrinter("Unable to print on " + PrinterTitle(printer));
  const QRect page = painter.viewport();
  QSize size = image.size();
  switch (form.PrintScale()) {
    case TPrintScale::poPrintToFit:
      // An image of 800 by 600 on a page of 4800 by 6600 dots grows sixfold to 4800 by 3600,
      // keeping its shape.
      size.scale(page.size(), Qt::KeepAspectRatio);
      break;
    // At 1200 dots per inch the factor is 12.5, so 640 pixels become 8000 dots.
    case TPrintScale::poProportional:
      // About as large as on a screen of 96 pixels per inch.
      size = image.size() * (printer.resolution() / 96.0);
      break;
    // One pixel takes one printer dot, so at 1200 dots per inch 640 pixels are little more than
    // half an inch wide.
    case TPrintScale::poNone:
      break;
  }
  painter.drawPixmap(QRect(page.topLeft(), size), image);
}
