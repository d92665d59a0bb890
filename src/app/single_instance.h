#pragma once
// One Kalimo per user and display. The first copy listens on a local socket
// whose name holds the user and the display; a later copy connects, asks the
// first to come to the front and ends, so two copies never share one
// Kalimo.ini. A socket left behind by a copy that was killed answers no
// connection and is replaced.
//
// The socket is a plain Unix-domain one (platform/linux/local_socket.h)
// watched by the event loop: the toolkit's network module, with the
// libraries it brings, would cost the start-up more than all of the window's
// own work.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QSocketNotifier;
class QWidget;

namespace host {
class LocalSocketListener;
class StartLock;
}  // namespace host

class SingleInstance {
 public:
  enum class Claim { First, HandedOver };

  explicit SingleInstance(QString socketName);
  ~SingleInstance();

  // The socket for this user on the display the toolkit has opened: in
  // $XDG_RUNTIME_DIR when it is set, else in the temporary folder. The lock
  // that lets two starts at one moment take turns lies beside it.
  static QString SocketNameForThisDisplay();

  // First: this copy now listens (or could not, and runs on its own).
  // HandedOver: a running copy was asked to show itself.
  Claim ClaimOrHandOver();

  // What a later copy's request runs in this one.
  void setOnShowRequest(std::function<void()> onShowRequest);

 private:
  bool AskRunningCopyToShow();
  void Listen();
  void AcceptConnections();
  void ReadRequest(int connection);
  void CloseConnection(int connection);

  struct Connection;

  QString socketName_;
  std::unique_ptr<host::StartLock> startLock_;
  std::unique_ptr<host::LocalSocketListener> listener_;
  std::unique_ptr<QSocketNotifier> listenerNotifier_;
  std::map<int, std::unique_ptr<Connection>> connections_;
  std::function<void()> onShowRequest_;
};

// Brings a top-level window to the front, out of the minimised state (and
// the modal dialog in front of it, if one is open).
void BringToFront(QWidget* window);
