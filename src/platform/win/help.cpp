/*
 * Shows help topics in a single window that is reused for every request. WinHelp finds the file
 * through LocateHelpFile, loads it, notes the topic number in the window and scrolls to the
 * matching anchor. ShownHelpContext reads that number back while the window is visible.
 */
#include "platform/win/help.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

#include "kalimo_build.h"

namespace win {
namespace {

class HelpWindow : public QTextBrowser {
 public:
  HelpWindow() {
    setObjectName("HelpWindow");
    setWindowTitle("Kalimo Help");
    setOpenExternalLinks(false);
    resize(560, 480);
  }
  // The topic last asked for through WinHelp; it does not follow the user's own scrolling or
  // links.
  int context = 0;
};

// Created by the first request whose file is found. Closing only hides it, as it is not set to
// delete itself on close, so the pointer stays valid for the next request.
HelpWindow* helpWindow = nullptr;

}  // namespace

std::string LocateHelpFile(const std::string& helpFile) {
  // Beside the program (a build tree), in the data folder of the prefix it
  // was installed to, then in the XDG data folders.
  const QDir programDir(QCoreApplication::applicationDirPath());
  QStringList folders{programDir.path(), programDir.filePath(kDataDirFromProgram)};
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << data + "/kalimo";
  // The first readable match wins, so a copy beside the program hides an installed one.
  for (const QString& folder : folders) {
    const QFileInfo file(QDir(folder), QString::fromStdString(helpFile));
    if (file.isFile() && file.isReadable()) return file.absoluteFilePath().toStdString();
  }
  return {};
}

bool WinHelp(const std::string& helpFile, HelpCommand command, int context) {
  // Handled before the lookup, so quitting succeeds even when the help file is missing or no
  // window was opened.
  if (command == HelpCommand::Quit) {
    if (helpWindow) helpWindow->close();
    return true;
  }
  const std::string path = LocateHelpFile(helpFile);
  if (path.empty()) {
    QMessageBox::critical(
        QApplication::activeWindow(), "Help",
        QString("Cannot find the help file %1.").arg(QString::fromStdString(helpFile)));
    return false;
  }
  if (!helpWindow) helpWindow = new HelpWindow;
  helpWindow->context = context;
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
  helpWindow->setSource(url, QTextDocument::HtmlResource);
  // Comes after setSource because the anchors belong to the loaded text; topic 12 scrolls to
  // "context-12".
  helpWindow->scrollToAnchor(QString("context-%1").arg(context));
  helpWindow->show();
  helpWindow->raise();
  helpWindow->activateWindow();
  return true;
}

int ShownHelpContext() { return helpWindow && helpWindow->isVisible() ? helpWindow->context : 0; }

}  // namespace win
