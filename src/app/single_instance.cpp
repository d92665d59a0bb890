#include "app/single_instance.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QWidget>
#include <cstdio>

#include "app/app_identity.h"

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kStartLockTimeoutMs = 3000;
const QByteArray kShowRequest = "show\n";

QString DisplayName() {
  const QString platform = QGuiApplication::platformName();
  QString display;
  if (platform == QLatin1String("xcb"))
    display = qEnvironmentVariable("DISPLAY");
  else if (platform.startsWith(QLatin1String("wayland")))
    display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
  QString name = display.isEmpty() ? platform : platform + QLatin1Char('-') + display;
  // ":0.0" or "/run/user/1000/wayland-0" become parts of a file name.
  return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
}

}  // namespace

SingleInstance::SingleInstance(QString socketName)
    : socketName_(std::move(socketName)), startLock_(socketName_ + QStringLiteral(".lock")) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
    while (QLocalSocket* connection = server_.nextPendingConnection()) {
      QObject::connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
      QObject::connect(connection, &QLocalSocket::readyRead, connection, [this, connection] {
        if (!connection->canReadLine()) return;
        if (connection->readLine() == kShowRequest && onShowRequest_) onShowRequest_();
        connection->disconnectFromServer();
      });
    }
  });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::SocketNameForThisDisplay() {
  const QString name = QStringLiteral("%1-%2-%3.socket")
                           .arg(kDesktopId)
                           .arg(static_cast<qulonglong>(getuid()))
                           .arg(DisplayName());
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const bool useRuntime = !runtime.isEmpty() && QDir(runtime).exists();
  return QDir(useRuntime ? runtime : QDir::tempPath()).filePath(name);
}

SingleInstance::Claim SingleInstance::ClaimOrHandOver() {
  // Two copies started at the same moment take turns here.
  const bool locked = startLock_.tryLock(kStartLockTimeoutMs);
  Claim claim = Claim::First;
  if (AskRunningCopyToShow())
    claim = Claim::HandedOver;
  else
    Listen();
  if (locked) startLock_.unlock();
  return claim;
}

void SingleInstance::setOnShowRequest(std::function<void()> onShowRequest) {
  onShowRequest_ = std::move(onShowRequest);
}

bool SingleInstance::AskRunningCopyToShow() {
  QLocalSocket socket;
  socket.connectToServer(socketName_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  // Once written, the request waits in the socket for the running copy even
  // after this one has gone.
  socket.write(kShowRequest);
  socket.waitForBytesWritten(kConnectTimeoutMs);
  return true;
}

void SingleInstance::Listen() {
  if (server_.listen(socketName_)) return;
  // Nobody answered on the socket, so it is a dead copy's: replace it.
  if (server_.serverError() == QAbstractSocket::AddressInUseError) {
    QLocalServer::removeServer(socketName_);
    if (server_.listen(socketName_)) return;
  }
  std::fprintf(stderr, "%s: cannot listen on %s (%s); running without the single-instance check\n",
               kCommandName, qPrintable(socketName_), qPrintable(server_.errorString()));
}

void BringToFront(QWidget* window) {
  window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window->show();
  window->raise();
  window->activateWindow();
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
    modal->raise();
    modal->activateWindow();
  }
}
