#pragma once
// Unix-domain stream sockets on a file name, for processes of one user on
// one machine: a listener that accepts connections, the connections it
// accepts, and a request handed to whoever listens at a name.
//
// Every descriptor is non-blocking, so an event loop can watch it (the
// Descriptor()s) and call in when it is readable. Both ends check that the
// other runs as this user (the kernel's peer credentials), and nothing sent
// raises SIGPIPE when the other end has gone.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace host {

// A connection accepted by a listener; closed when destroyed.
class LocalSocketConnection {
 public:
  explicit LocalSocketConnection(int fd) : fd_(fd) {}
  ~LocalSocketConnection();
  LocalSocketConnection(const LocalSocketConnection&) = delete;
  LocalSocketConnection& operator=(const LocalSocketConnection&) = delete;

  int Descriptor() const { return fd_; }

  enum class ReadResult {
    kData,    // bytes were appended
    kNotYet,  // nothing has arrived yet (or the read was interrupted)
    kEnded,   // the other end has closed the connection, or it failed
  };
  // Appends what has arrived, up to `maxBytes`, to `received`.
  ReadResult Read(std::string& received, std::size_t maxBytes);

  // Sends a short reply without waiting; false when it could not go whole.
  bool Send(std::string_view text);

 private:
  int fd_;
};

// Listens at a socket file made for this user only; the file is removed
// again when the listener is destroyed, as long as it is still the one this
// listener made (not a newer copy's put at the same name).
class LocalSocketListener {
 public:
  // A listener at `path`, or null with the reason in `error`:
  // std::errc::address_in_use when a socket file is already there (whether
  // anybody listens on it or not), filename_too_long when the name does not
  // fit a socket address.
  static std::unique_ptr<LocalSocketListener> Listen(const std::filesystem::path& path,
                                                     std::error_code& error);
  ~LocalSocketListener();
  LocalSocketListener(const LocalSocketListener&) = delete;
  LocalSocketListener& operator=(const LocalSocketListener&) = delete;

  int Descriptor() const { return fd_; }

  enum class AcceptResult {
    kAccepted,          // `connection` holds it
    kNoneWaiting,       // nothing waits to be accepted
    kRefused,           // a connection from another user, closed at once
    kOutOfDescriptors,  // the process or the system has no descriptor left
    kFailed,            // this one went wrong (it may have been given up); try the next
  };
  // The next connection waiting to be accepted.
  AcceptResult Accept(std::unique_ptr<LocalSocketConnection>& connection);

 private:
  LocalSocketListener(std::filesystem::path path, int fd, dev_t device, ino_t inode)
      : path_(std::move(path)), fd_(fd), device_(device), inode_(inode) {}

  std::filesystem::path path_;
  int fd_;
  dev_t device_;
  ino_t inode_;
};

// Whether `path` fits a socket address.
bool FitsLocalSocketAddress(const std::filesystem::path& path);

struct HandOverResult {
  enum class Outcome {
    kAcknowledged,   // the listener read the request and answered
    kNobodyListens,  // no socket there, or one nobody listens on any more
    kNotResponding,  // somebody listens but did not answer in time
    kOtherUser,      // the socket or its listener belongs to another user
  };
  Outcome outcome;
  // The listener's process, when the connection was made (0 otherwise).
  pid_t peerProcess = 0;
  // The other user's id for kOtherUser.
  uid_t peerUser = 0;
};

// Connects to the socket at `path`, sends `request` and waits for a line
// equal to `acknowledgement`; connecting, sending and the answer together
// take at most `timeout`.
HandOverResult HandOverToLocalSocket(const std::filesystem::path& path, std::string_view request,
                                     std::string_view acknowledgement,
                                     std::chrono::milliseconds timeout);

// Removes the socket file at `path` (one that nobody listens on any more).
void RemoveLocalSocket(const std::filesystem::path& path);

}  // namespace host
