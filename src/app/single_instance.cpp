#include "app/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/app_identity.h"
#include "platform/linux/local_socket.h"
#include "platform/linux/start_lock.h"
#include "platform/linux/user_account.h"

namespace {

constexpr auto kStartLockTimeout = std::chrono::milliseconds(3000);
constexpr std::string_view kShowRequest = "show\n";
constexpr std::size_t kMaxRequest = 64;
constexpr std::size_t kReadBytes = 64;

// A file name as the system's bytes.
std::filesystem::path FilePath(const QString& name) {
  return std::filesystem::path(QFile::encodeName(name).toStdString());
}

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

// A connection from a later copy, and what it has sent so far.
struct SingleInstance::Connection {
  std::unique_ptr<host::LocalSocketConnection> socket;
  // Declared after the socket: the notifier goes before its descriptor closes.
  std::unique_ptr<QSocketNotifier> notifier;
  std::string received;
};

SingleInstance::SingleInstance(QString socketName)
    : socketName_(std::move(socketName)),
      startLock_(
          std::make_unique<host::StartLock>(FilePath(socketName_ + QStringLiteral(".lock")))) {}

SingleInstance::~SingleInstance() {
  while (!connections_.empty()) CloseConnection(connections_.begin()->first);
  if (!listener_) return;
  listenerNotifier_.reset();
  listener_.reset();  // closes the socket and removes its file
}

QString SingleInstance::SocketNameForThisDisplay() {
  const QString name = QStringLiteral("%1-%2-%3.socket")
                           .arg(kDesktopId)
                           .arg(static_cast<qulonglong>(host::CurrentUserId()))
                           .arg(DisplayName());
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const bool useRuntime = !runtime.isEmpty() && QDir(runtime).exists();
  return QDir(useRuntime ? runtime : QDir::tempPath()).filePath(name);
}

SingleInstance::Claim SingleInstance::ClaimOrHandOver() {
  // Two copies started at the same moment take turns here.
  const bool locked = startLock_->TryLock(kStartLockTimeout);
  Claim claim = Claim::First;
  if (AskRunningCopyToShow())
    claim = Claim::HandedOver;
  else
    Listen();
  if (locked) startLock_->Unlock();
  return claim;
}

void SingleInstance::setOnShowRequest(std::function<void()> onShowRequest) {
  onShowRequest_ = std::move(onShowRequest);
}

bool SingleInstance::AskRunningCopyToShow() {
  // Once written, the request waits in the socket for the running copy even
  // after this one has gone.
  return host::SendToLocalSocket(FilePath(socketName_), kShowRequest);
}

void SingleInstance::Listen() {
  const std::filesystem::path path = FilePath(socketName_);
  std::error_code error;
  listener_ = host::LocalSocketListener::Listen(path, error);
  // Nobody answered on the socket, so it is a dead copy's: replace it.
  if (!listener_ && error == std::errc::address_in_use) {
    host::RemoveLocalSocket(path);
    listener_ = host::LocalSocketListener::Listen(path, error);
  }
  if (!listener_) {
    std::fprintf(stderr,
                 "%s: cannot listen on %s (%s); running without the single-instance check\n",
                 kCommandName, qPrintable(socketName_), error.message().c_str());
    return;
  }
  listenerNotifier_ =
      std::make_unique<QSocketNotifier>(listener_->Descriptor(), QSocketNotifier::Read);
  QObject::connect(listenerNotifier_.get(), &QSocketNotifier::activated,
                   [this] { AcceptConnections(); });
}

void SingleInstance::AcceptConnections() {
  while (std::unique_ptr<host::LocalSocketConnection> socket = listener_->Accept()) {
    const int fd = socket->Descriptor();
    auto connection = std::make_unique<Connection>();
    connection->socket = std::move(socket);
    connection->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(connection->notifier.get(), &QSocketNotifier::activated,
                     [this, fd] { ReadRequest(fd); });
    connections_[fd] = std::move(connection);
  }
}

void SingleInstance::ReadRequest(int fd) {
  Connection& connection = *connections_.at(fd);
  using ReadResult = host::LocalSocketConnection::ReadResult;
  const ReadResult read = connection.socket->Read(connection.received, kReadBytes);
  if (read == ReadResult::kNotYet) return;
  const std::size_t lineEnd = connection.received.find('\n');
  const bool whole = lineEnd != std::string::npos;
  // The rest of the line may still come while the other copy is sending.
  if (!whole && read == ReadResult::kData && connection.received.size() < kMaxRequest) return;
  const bool show =
      whole && std::string_view(connection.received).substr(0, lineEnd + 1) == kShowRequest;
  CloseConnection(fd);
  if (show && onShowRequest_) onShowRequest_();
}

void SingleInstance::CloseConnection(int fd) { connections_.erase(fd); }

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
