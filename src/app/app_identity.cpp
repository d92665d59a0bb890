#include "app/app_identity.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/window_icon_pixels.h"

void InstallDesktopIdentity() {
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
  // The sizes drawn from the desktop icon at build time; the window system
  // picks the one it shows.
  QIcon icon;
  for (const IconPixels& pixels : WindowIconPixels()) {
    const QImage image(reinterpret_cast<const uchar*>(pixels.argb), pixels.size, pixels.size,
                       pixels.size * 4, QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  QApplication::setWindowIcon(icon);
}
