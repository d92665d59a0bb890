#include "app/app_identity.h"

#include <QApplication>
#include <QIcon>

void InstallDesktopIdentity() {
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
  // The sizes drawn from the desktop icon at build time, as installed in
  // the hicolor theme; the window system picks the one it shows.
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(kDesktopId),
                 QSize(size, size));
  QApplication::setWindowIcon(icon);
}
