#pragma once
// Unix-domain stream sockets on a file name, for processes of one user on
// one machine: a listener that accepts connections, the connections it
// accepts, and a one-shot message to whoever listens at a name.
//
// Every descriptor is non-blocking, so an event loop can watch it (the
// Descriptor()s) and call in when it is readable.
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

 private:
  int fd_;
};

// Listens at a socket file made for this user only; the file is removed
// again when the listener is destroyed.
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

  // The next connection waiting to be accepted; null when none waits.
  std::unique_ptr<LocalSocketConnection> Accept();

 private:
  LocalSocketListener(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

  std::filesystem::path path_;
  int fd_;
};

// Connects to the socket at `path` and sends `message`; false when nobody
// listens there. Once written, the message waits in the socket for the
// listener even after this process has gone.
bool SendToLocalSocket(const std::filesystem::path& path, std::string_view message);

// Removes the socket file at `path` (one that nobody listens on any more).
void RemoveLocalSocket(const std::filesystem::path& path);

}  // namespace host
