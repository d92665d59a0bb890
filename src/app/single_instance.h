#pragma once
// One Kalimo per user and display. The first copy listens on a local socket
// whose name holds the user and the display; a later copy connects, asks the
// first to come to the front, waits for its answer and ends, so two copies
// never share one Kalimo.ini. A socket left behind by a copy that was killed
// answers no connection and is replaced; a copy that is there but does not
// answer (stopped, or hung) is reported, and the later start ends.
//
// The socket and its lock live in a folder only this user may enter, and
// both ends check that the other runs as this user. The listener keeps at
// most a few connections open, lets none idle for long, and waits a moment
// when the process runs out of descriptors instead of trying again at once.
//
// The socket is a plain Unix-domain one (platform/linux/local_socket.h)
// watched by the event loop: the toolkit's network module, with the
// libraries it brings, would cost the start-up more than all of the window's
// own work.
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QSocketNotifier;
class QWidget;

namespace host {
class LocalSocketListener;
class StartLock;
}  // namespace host

class SingleInstance {
 public:
  enum class Claim {
    First,          // this copy now listens (or could not, and runs on its own)
    HandedOver,     // a running copy was asked to show itself and said so
    NotResponding,  // a running copy did not answer; this start should end
  };

  // How long a later copy waits for the first one's answer, and how long
  // the first lets a connection stay open without a whole request.
  static constexpr std::chrono::milliseconds kAnswerTimeout{2000};
  static constexpr std::chrono::milliseconds kIdleTimeout{2000};
  // Connections open at one time; any more are closed as they come.
  static constexpr std::size_t kMaxConnections = 16;

  // An empty `socketName` runs without the check.
  explicit SingleInstance(QString socketName);
  ~SingleInstance();

  // The socket for this user on the display the toolkit has opened: in
  // $XDG_RUNTIME_DIR when that is an absolute path to a folder of this
  // user's alone, else in
  // <temporary folder>/kalimo-<uid>, made for this user. The lock that lets
  // two starts at one moment take turns lies beside it. Empty (with the
  // reason on stderr) when there is no such folder.
  static QString SocketNameForThisDisplay();

  // A later copy passes on the activation token its launcher gave it (one
  // that IsActivationToken refuses goes as none).
  Claim ClaimOrHandOver(const std::string& activationToken = {});

  // After NotResponding: the process of the copy that does not answer, when
  // known (0 otherwise), and the message that tells the user.
  qint64 runningProcess() const { return runningProcess_; }
  QString NotRespondingMessage() const;
  // Shows that message in a box; the exit status for this start.
  int ReportNotResponding() const;

  // What a later copy's request runs in this one, with the token that copy
  // passed on (empty when it had none).
  void setOnShowRequest(std::function<void(const std::string& activationToken)> onShowRequest);

  // Connections open now (for tests).
  std::size_t openConnections() const { return connections_.size(); }

 private:
  Claim HandOver(const std::string& activationToken);
  void Listen();
  void AcceptConnections();
  void ReadRequest(int connection);
  void CloseConnection(int connection);

  struct Connection;

  QString socketName_;
  std::unique_ptr<host::StartLock> startLock_;
  std::unique_ptr<host::LocalSocketListener> listener_;
  std::unique_ptr<QSocketNotifier> listenerNotifier_;
  // Turns the listener's notifier back on after a pause.
  QTimer resumeListening_;
  std::map<int, std::unique_ptr<Connection>> connections_;
  std::function<void(const std::string&)> onShowRequest_;
  qint64 runningProcess_ = 0;
};

// Whether a launcher's token may be passed on and used: printable, without
// blanks, quotes or backslashes, at most 256 bytes.
bool IsActivationToken(std::string_view token);

// Makes `window` remember the state it had before it was minimised (the
// window system reports a minimised window as minimised alone).
void KeepStateBeforeMinimising(QWidget* window);

// Brings a top-level window to the front (and the modal dialog in front of
// it, if one is open): out of the minimised state into the one it had before,
// activated with the launcher's token when there is one.
void BringToFront(QWidget* window, const std::string& activationToken = {});
