#include "app/single_instance.h"

#include <QtGui/qguiapplication_platform.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/app_identity.h"
#include "platform/linux/local_socket.h"
#include "platform/linux/start_lock.h"
#include "platform/linux/user_account.h"
#include "platform/linux/x11_startup_notification.h"

namespace {

constexpr auto kStartLockTimeout = std::chrono::milliseconds(3000);
// The request is "show\n" and then the line of the launcher's activation
// token (empty without one); a copy that sends "show\n" alone is asked to
// show without a token.
constexpr std::string_view kShowRequest = "show\n";
constexpr std::string_view kShownAnswer = "ok\n";
constexpr std::size_t kMaxToken = 256;
constexpr std::size_t kMaxRequest = kShowRequest.size() + kMaxToken + 1;
constexpr std::size_t kReadBytes = 256;
// Accepts per wake-up, so that a flood of connections leaves the event loop
// its turn.
constexpr int kAcceptsAtOnce = 32;
// How long the listener rests when accepting fails (no descriptors left).
constexpr auto kAcceptPause = std::chrono::milliseconds(250);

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
  // ":0.0" or "/run/user/1000/wayland-0" become parts of a file name. (A
  // loop, not a regular expression: that would load and compile one at
  // every start.)
  for (QChar& c : name) {
    const char16_t u = c.unicode();
    const bool kept = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                      u == '.' || u == '_' || u == '-';
    if (!kept) c = QLatin1Char('_');
  }
  return name;
}

}  // namespace

bool IsActivationToken(std::string_view token) {
  if (token.empty() || token.size() > kMaxToken) return false;
  // Printable, without blanks, quotes or backslashes: it goes into a line
  // here and into a quoted value of the X startup message.
  for (const char c : token)
    if (c <= ' ' || c > '~' || c == '"' || c == '\\') return false;
  return true;
}

// A connection from a later copy, and what it has sent so far.
struct SingleInstance::Connection {
  std::unique_ptr<host::LocalSocketConnection> socket;
  // Declared after the socket: the notifier goes before its descriptor closes.
  std::unique_ptr<QSocketNotifier> notifier;
  // Ends a connection that sends no whole request in time.
  QTimer idle;
  std::string received;
};

SingleInstance::SingleInstance(QString socketName) : socketName_(std::move(socketName)) {
  if (!socketName_.isEmpty())
    startLock_ = std::make_unique<host::StartLock>(FilePath(socketName_ + QStringLiteral(".lock")));
  resumeListening_.setSingleShot(true);
  resumeListening_.setInterval(kAcceptPause);
  QObject::connect(&resumeListening_, &QTimer::timeout, [this] {
    if (listenerNotifier_) listenerNotifier_->setEnabled(true);
  });
}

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
  if (runtime.startsWith(QLatin1Char('/')) && host::IsPrivateFolder(FilePath(runtime))) {
    const QString inRuntime = QDir(runtime).filePath(name);
    if (host::FitsLocalSocketAddress(FilePath(inRuntime))) return inRuntime;
  }
  std::error_code error;
  const std::filesystem::path folder = host::PrivateFolderIn(FilePath(QDir::tempPath()), error);
  const QString fallback =
      folder.empty() ? QString() : QDir(QFile::decodeName(folder.c_str())).filePath(name);
  if (folder.empty() || !host::FitsLocalSocketAddress(FilePath(fallback))) {
    std::fprintf(stderr,
                 "%s: no private folder for the single-instance socket in %s (%s); running "
                 "without the single-instance check\n",
                 kCommandName, qPrintable(QDir::tempPath()),
                 folder.empty() ? error.message().c_str() : "the name is too long");
    return {};
  }
  return fallback;
}

SingleInstance::Claim SingleInstance::ClaimOrHandOver(const std::string& activationToken) {
  if (socketName_.isEmpty()) return Claim::First;
  // Two copies started at the same moment take turns here.
  const bool locked = startLock_->TryLock(kStartLockTimeout);
  Claim claim = HandOver(IsActivationToken(activationToken) ? activationToken : std::string());
  if (claim == Claim::First) Listen();
  if (locked) startLock_->Unlock();
  return claim;
}

void SingleInstance::setOnShowRequest(
    std::function<void(const std::string& activationToken)> onShowRequest) {
  onShowRequest_ = std::move(onShowRequest);
}

QString SingleInstance::NotRespondingMessage() const {
  if (runningProcess_ > 0)
    return QStringLiteral("Kalimo is already running but does not respond (process %1).")
        .arg(runningProcess_);
  return QStringLiteral("Kalimo is already running but does not respond.");
}

int SingleInstance::ReportNotResponding() const {
  QMessageBox::warning(nullptr, QStringLiteral("Kalimo"), NotRespondingMessage());
  return 1;
}

SingleInstance::Claim SingleInstance::HandOver(const std::string& activationToken) {
  using Outcome = host::HandOverResult::Outcome;
  // One write: the listener reads the two lines together.
  const std::string request = std::string(kShowRequest) + activationToken + "\n";
  const host::HandOverResult result =
      host::HandOverToLocalSocket(FilePath(socketName_), request, kShownAnswer, kAnswerTimeout);
  switch (result.outcome) {
    case Outcome::kAcknowledged:
      return Claim::HandedOver;
    case Outcome::kNotResponding:
      runningProcess_ = result.peerProcess;
      std::fprintf(stderr, "%s: %s\n", kCommandName, qPrintable(NotRespondingMessage()));
      return Claim::NotResponding;
    case Outcome::kOtherUser:
      // Not a copy of this user's: never asked, and replaced below.
      std::fprintf(stderr, "%s: the socket %s belongs to user %lu; not handing over to it\n",
                   kCommandName, qPrintable(socketName_),
                   static_cast<unsigned long>(result.peerUser));
      return Claim::First;
    case Outcome::kNobodyListens:
      break;
  }
  return Claim::First;
}

void SingleInstance::Listen() {
  const std::filesystem::path path = FilePath(socketName_);
  std::error_code error;
  listener_ = host::LocalSocketListener::Listen(path, error);
  // Nobody of this user's answered on the socket, so it is a dead copy's (or
  // not ours at all, in a folder that is): replace it.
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
  using AcceptResult = host::LocalSocketListener::AcceptResult;
  for (int accepts = 0; accepts < kAcceptsAtOnce; ++accepts) {
    std::unique_ptr<host::LocalSocketConnection> socket;
    switch (listener_->Accept(socket)) {
      case AcceptResult::kNoneWaiting:
        return;
      case AcceptResult::kRefused:
        continue;
      case AcceptResult::kOutOfDescriptors:
      case AcceptResult::kFailed:
        // The connection still waits, and the notifier would wake this
        // again at once: rest a moment.
        listenerNotifier_->setEnabled(false);
        resumeListening_.start();
        return;
      case AcceptResult::kAccepted:
        break;
    }
    // Over the cap the connection is closed as it goes out of scope.
    if (connections_.size() >= kMaxConnections) continue;
    const int fd = socket->Descriptor();
    auto connection = std::make_unique<Connection>();
    connection->socket = std::move(socket);
    connection->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(connection->notifier.get(), &QSocketNotifier::activated,
                     [this, fd] { ReadRequest(fd); });
    connection->idle.setSingleShot(true);
    QObject::connect(&connection->idle, &QTimer::timeout, [this, fd] { CloseConnection(fd); });
    connection->idle.start(kIdleTimeout);
    connections_[fd] = std::move(connection);
  }
}

void SingleInstance::ReadRequest(int fd) {
  Connection& connection = *connections_.at(fd);
  using ReadResult = host::LocalSocketConnection::ReadResult;
  // All that has arrived, up to the longest request.
  ReadResult read = ReadResult::kNotYet;
  bool readSome = false;
  while (connection.received.size() < kMaxRequest) {
    read = connection.socket->Read(connection.received,
                                   std::min(kReadBytes, kMaxRequest - connection.received.size()));
    if (read != ReadResult::kData) break;
    readSome = true;
  }
  if (!readSome && read == ReadResult::kNotYet) return;
  const std::string_view received = connection.received;
  const std::size_t lineEnd = received.find('\n');
  const bool whole = lineEnd != std::string::npos;
  const bool full = connection.received.size() >= kMaxRequest;
  const bool open = read != ReadResult::kEnded;
  // The rest of the line may still come while the other copy is sending.
  if (!whole && open && !full) return;
  const bool show = whole && received.substr(0, lineEnd + 1) == kShowRequest;
  std::string token;
  if (show) {
    const std::string_view rest = received.substr(lineEnd + 1);
    const std::size_t tokenEnd = rest.find('\n');
    // A token line begun but not ended yet is waited for.
    if (tokenEnd == std::string_view::npos && !rest.empty() && open && !full) return;
    if (tokenEnd != std::string_view::npos && IsActivationToken(rest.substr(0, tokenEnd)))
      token = std::string(rest.substr(0, tokenEnd));
  }
  // The later copy waits for this answer before it ends.
  if (show) connection.socket->Send(kShownAnswer);
  CloseConnection(fd);
  if (show && onShowRequest_) onShowRequest_(token);
}

void SingleInstance::CloseConnection(int fd) { connections_.erase(fd); }

namespace {

constexpr char kStateBeforeMinimising[] = "kalimoStateBeforeMinimising";

// Notes the state a window leaves when it is minimised.
class StateBeforeMinimising : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* window = static_cast<QWidget*>(watched);
      const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
      if ((window->windowState() & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
        window->setProperty(kStateBeforeMinimising,
                            int(before & (Qt::WindowMaximized | Qt::WindowFullScreen)));
    }
    return false;
  }
};

}  // namespace

void KeepStateBeforeMinimising(QWidget* window) {
  window->installEventFilter(new StateBeforeMinimising(window));
}

void BringToFront(QWidget* window, const std::string& activationToken) {
  const QString platform = QGuiApplication::platformName();
  const bool wayland = platform.startsWith(QLatin1String("wayland"));
  const bool token = IsActivationToken(activationToken);
  // Qt's Wayland platform activates with the token it finds here, and
  // takes it away again.
  if (wayland && token) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(activationToken));

  const bool x11 = platform == QLatin1String("xcb");
  Qt::WindowStates state = window->windowState();
  if (x11 && window->isVisible()) {
    // The toolkit's X11 platform would take a maximised window out of that
    // state on the way out of the minimised one; the window manager restores
    // it as it was when asked directly.
    window->raise();
    window->activateWindow();
    if (auto* connection = qApp->nativeInterface<QNativeInterface::QX11Application>())
      host::ActivateOnX11(connection->connection(), uint32_t(window->winId()),
                          token ? std::string_view(activationToken) : std::string_view());
  } else {
    if (state & Qt::WindowMinimized) {
      // The state before comes back, whatever the window system reported.
      state &= ~Qt::WindowMinimized;
      const QVariant before = window->property(kStateBeforeMinimising);
      if (before.isValid()) state |= Qt::WindowStates(before.toInt());
    }
    window->setWindowState(state | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
  }
  if (wayland) qunsetenv("XDG_ACTIVATION_TOKEN");
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
    modal->raise();
    modal->activateWindow();
  }
}
