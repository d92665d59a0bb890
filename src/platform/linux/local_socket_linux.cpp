#include "platform/linux/local_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {
namespace {

constexpr int kBacklog = 8;

// The socket's address; false when the name is too long for one.
bool SocketAddress(const std::filesystem::path& name, sockaddr_un& address) {
  const std::string& path = name.native();
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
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

}  // namespace

LocalSocketConnection::~LocalSocketConnection() { ::close(fd_); }

LocalSocketConnection::ReadResult LocalSocketConnection::Read(std::string& received,
                                                              std::size_t maxBytes) {
  char buffer[256];
  const ssize_t n = ::read(fd_, buffer, std::min(maxBytes, sizeof buffer));
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return ReadResult::kNotYet;
  if (n <= 0) return ReadResult::kEnded;
  received.append(buffer, static_cast<std::size_t>(n));
  return ReadResult::kData;
}

std::unique_ptr<LocalSocketListener> LocalSocketListener::Listen(const std::filesystem::path& path,
                                                                 std::error_code& error) {
  sockaddr_un address{};
  if (!SocketAddress(path, address)) {
    error = std::make_error_code(std::errc::filename_too_long);
    return nullptr;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::error_code(errno, std::system_category());
    return nullptr;
  }
  // The socket file is made with the socket's own mode: for this user only.
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, kBacklog) != 0) {
    error = std::error_code(errno, std::system_category());
    ::close(fd);
    return nullptr;
  }
  error.clear();
  return std::unique_ptr<LocalSocketListener>(new LocalSocketListener(path, fd));
}

LocalSocketListener::~LocalSocketListener() {
  ::close(fd_);
  ::unlink(path_.c_str());
}

std::unique_ptr<LocalSocketConnection> LocalSocketListener::Accept() {
  const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<LocalSocketConnection>(fd);
}

bool SendToLocalSocket(const std::filesystem::path& path, std::string_view message) {
  sockaddr_un address{};
  if (!SocketAddress(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (connected) WriteAll(fd, message);
  ::close(fd);
  return connected;
}

void RemoveLocalSocket(const std::filesystem::path& path) { ::unlink(path.c_str()); }

}  // namespace host
