#include "app/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/app_identity.h"

namespace {

constexpr int kStartLockTimeoutMs = 3000;
constexpr int kBacklog = 8;
constexpr std::string_view kShowRequest = "show\n";
constexpr std::size_t kMaxRequest = 64;

// The socket's address; false when the name is too long for one.
bool SocketAddress(const QString& name, sockaddr_un& address) {
  const QByteArray path = QFile::encodeName(name);
  if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
    return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  return true;
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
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
  std::unique_ptr<QSocketNotifier> notifier;
  std::string received;
};

SingleInstance::SingleInstance(QString socketName)
    : socketName_(std::move(socketName)), startLock_(socketName_ + QStringLiteral(".lock")) {}

SingleInstance::~SingleInstance() {
  while (!connections_.empty()) CloseConnection(connections_.begin()->first);
  if (listener_ < 0) return;
  listenerNotifier_.reset();
  ::close(listener_);
  ::unlink(QFile::encodeName(socketName_).constData());
}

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
  const bool locked = startLock_.TryLock(kStartLockTimeoutMs);
  Claim claim = Claim::First;
  if (AskRunningCopyToShow())
    claim = Claim::HandedOver;
  else
    Listen();
  if (locked) startLock_.Unlock();
  return claim;
}

void SingleInstance::setOnShowRequest(std::function<void()> onShowRequest) {
  onShowRequest_ = std::move(onShowRequest);
}

bool SingleInstance::AskRunningCopyToShow() {
  sockaddr_un address{};
  if (!SocketAddress(socketName_, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  // Once written, the request waits in the socket for the running copy even
  // after this one has gone.
  if (connected) WriteAll(fd, kShowRequest);
  ::close(fd);
  return connected;
}

bool SingleInstance::BindAndListen() {
  sockaddr_un address{};
  if (!SocketAddress(socketName_, address)) {
    errno = ENAMETOOLONG;
    return false;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The socket file is made with the socket's own mode: for this user only.
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, kBacklog) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  }
  listener_ = fd;
  listenerNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(listenerNotifier_.get(), &QSocketNotifier::activated,
                   [this] { AcceptConnections(); });
  return true;
}

void SingleInstance::Listen() {
  if (BindAndListen()) return;
  // Nobody answered on the socket, so it is a dead copy's: replace it.
  if (errno == EADDRINUSE) {
    ::unlink(QFile::encodeName(socketName_).constData());
    if (BindAndListen()) return;
  }
  std::fprintf(stderr, "%s: cannot listen on %s (%s); running without the single-instance check\n",
               kCommandName, qPrintable(socketName_), std::strerror(errno));
}

void SingleInstance::AcceptConnections() {
  for (int fd; (fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
    auto connection = std::make_unique<Connection>();
    connection->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(connection->notifier.get(), &QSocketNotifier::activated,
                     [this, fd] { ReadRequest(fd); });
    connections_[fd] = std::move(connection);
  }
}

void SingleInstance::ReadRequest(int fd) {
  Connection& connection = *connections_.at(fd);
  char buffer[64];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n > 0) connection.received.append(buffer, static_cast<std::size_t>(n));
  const std::size_t lineEnd = connection.received.find('\n');
  const bool whole = lineEnd != std::string::npos;
  // The rest of the line may still come while the other copy is sending.
  if (!whole && n > 0 && connection.received.size() < kMaxRequest) return;
  const bool show =
      whole && std::string_view(connection.received).substr(0, lineEnd + 1) == kShowRequest;
  CloseConnection(fd);
  if (show && onShowRequest_) onShowRequest_();
}

void SingleInstance::CloseConnection(int fd) {
  connections_.erase(fd);
  ::close(fd);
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
