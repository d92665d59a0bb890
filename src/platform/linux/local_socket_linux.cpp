/*
 * Passes a short request between two processes of one user through a Unix-domain socket file. The
 * listening side binds the file, remembers its device and inode, and wraps each accepted peer of
 * the same user in a connection that owns the descriptor. The sending side checks the file,
 * connects, checks the peer, sends, and reads one line, with each wait measured against a single
 * deadline fixed at the start.
 */
#include "platform/linux/local_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {
namespace {

constexpr int kBacklog = 8;

using Clock = std::chrono::steady_clock;

// The socket's address; false when the name is too long for one.
bool SocketAddress(const std::filesystem::path& name, sockaddr_un& address) {
  const std::string& path = name.native();
  // Equality is refused too, which leaves room for the terminating zero: with the 108 bytes Linux
  // gives sun_path, the longest path is 107. The copy below adds no zero itself, so callers must
  // pass a zeroed address.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

// The credentials of the process at the other end (for a listener's
// socket: of the process that called listen()).
bool PeerCredentials(int fd, ucred& credentials) {
  socklen_t size = sizeof credentials;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         size == sizeof credentials;
}

int MillisecondsLeft(Clock::time_point deadline) {
  // Rounded up, so that 0.3 ms left still counts as 1 and not as time-out. A passed deadline gives
  // 0, because poll would take a negative value as waiting without end.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Connects within the deadline. A listener that does not accept (it is
// stopped, or busy) lets connections wait in its backlog until that is
// full; then the kernel makes a blocking connect() wait for room, and the
// send timeout bounds that wait.
int ConnectBefore(const sockaddr_un& address, Clock::time_point deadline, int& error) {
  for (;;) {
    // Left blocking on purpose: a non-blocking connect would fail at once on a full backlog
    // instead of waiting for room.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      error = errno;
      return -1;
    }
    // At least 1 ms, because a send timeout of zero means no limit. For 1500 ms left, the fields
    // become 1 s and 500000 µs.
    const int left = std::max(MillisecondsLeft(deadline), 1);
    timeval limit{};
    limit.tv_sec = left / 1000;
    limit.tv_usec = (left % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    error = errno;
    ::close(fd);
    // Only an interrupted connect is tried again, on a new socket and with the time that remains.
    // A wait that ran out ends here with EAGAIN, which the caller reads as a listener that does
    // not respond.
    if (error != EINTR || Clock::now() >= deadline) return -1;
  }
}

bool SendAll(int fd, std::string_view text, Clock::time_point deadline) {
  while (!text.empty()) {
    // The descriptor is blocking, so MSG_DONTWAIT moves any waiting into the poll below, where the
    // deadline bounds it. A partial send drops the part that went and goes on with the rest.
    const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd watched{fd, POLLOUT, 0};
      const int left = MillisecondsLeft(deadline);
      if (left == 0) return false;
      if (::poll(&watched, 1, left) < 0 && errno != EINTR) return false;
      continue;
    }
    return false;
  }
  return true;
}

// Reads one line (up to its '\n') within the deadline; false on time-out,
// end of the connection first, or an over-long line.
bool ReadLine(int fd, std::string& line, Clock::time_point deadline) {
  constexpr std::size_t kMaxLine = 64;
  while (line.find('\n') == std::string::npos) {
    // Checked between reads, so a line can still reach 128 bytes: 64 pass this check and one more
    // chunk of 64 is appended.
    if (line.size() > kMaxLine) return false;
    char buffer[64];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      line.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return false;
    pollfd watched{fd, POLLIN, 0};
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return false;
    if (::poll(&watched, 1, left) < 0 && errno != EINTR) return false;
  }
  // The line feed stays in the line and anything after it is dropped, so an acknowledgement to
  // compare with must end in '\n' itself.
  line.erase(line.find('\n') + 1);
  return true;
}

}  // namespace

LocalSocketConnection::~LocalSocketConnection() { ::close(fd_); }

LocalSocketConnection::ReadResult LocalSocketConnection::Read(std::string& received,
                                                              std::size_t maxBytes) {
  char buffer[256];
  // One call takes at most 256 bytes, however large maxBytes is. maxBytes must be above 0, since a
  // read of zero bytes returns 0 and would be reported as kEnded.
  const ssize_t n = ::read(fd_, buffer, std::min(maxBytes, sizeof buffer));
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return ReadResult::kNotYet;
  if (n <= 0) return ReadResult::kEnded;
  received.append(buffer, static_cast<std::size_t>(n));
  return ReadResult::kData;
}

bool LocalSocketConnection::Send(std::string_view text) {
  const ssize_t n = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  // After false, part of the text may already have gone out, so sending it again could repeat that
  // part.
  return n >= 0 && static_cast<std::size_t>(n) == text.size();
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
  // When bind fails, nothing is unlinked: a file already at the path belongs to somebody else.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    error = std::error_code(errno, std::system_category());
    ::close(fd);
    return nullptr;
  }
  // Which file this listener made, so that it removes only that one.
  struct stat made {};
  if (::lstat(path.c_str(), &made) != 0 || ::listen(fd, kBacklog) != 0) {
    // The error is saved before close and unlink, which may change errno.
    error = std::error_code(errno, std::system_category());
    ::close(fd);
    ::unlink(path.c_str());
    return nullptr;
  }
  error.clear();
  return std::unique_ptr<LocalSocketListener>(
      new LocalSocketListener(path, fd, made.st_dev, made.st_ino));
}

LocalSocketListener::~LocalSocketListener() {
  ::close(fd_);
  struct stat now {};
  if (::lstat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_)
    ::unlink(path_.c_str());
}

LocalSocketListener::AcceptResult LocalSocketListener::Accept(
    std::unique_ptr<LocalSocketConnection>& connection) {
  // Closes a connection the caller still held and leaves the pointer null for each result but
  // kAccepted.
  connection.reset();
  const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) {
    if (errno == EAGAIN) return AcceptResult::kNoneWaiting;
    // With no descriptor free, the connection stays queued and the listener stays readable, so an
    // event loop that calls again at once would spin.
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
      return AcceptResult::kOutOfDescriptors;
    return AcceptResult::kFailed;
  }
  ucred peer{};
  // Credentials that cannot be read count as another user's.
  if (!PeerCredentials(fd, peer) || peer.uid != ::geteuid()) {
    ::close(fd);
    return AcceptResult::kRefused;
  }
  connection = std::make_unique<LocalSocketConnection>(fd);
  return AcceptResult::kAccepted;
}

bool FitsLocalSocketAddress(const std::filesystem::path& path) {
  sockaddr_un address{};
  return SocketAddress(path, address);
}

HandOverResult HandOverToLocalSocket(const std::filesystem::path& path, std::string_view request,
                                     std::string_view acknowledgement,
                                     std::chrono::milliseconds timeout) {
  using Outcome = HandOverResult::Outcome;
  const Clock::time_point deadline = Clock::now() + timeout;
  sockaddr_un address{};
  if (!SocketAddress(path, address)) return {Outcome::kNobodyListens};
  struct stat file {};
  // lstat does not follow a symbolic link, so a link to a socket counts as no socket.
  if (::lstat(path.c_str(), &file) != 0 || !S_ISSOCK(file.st_mode))
    return {Outcome::kNobodyListens};
  if (file.st_uid != ::geteuid()) return {Outcome::kOtherUser, 0, file.st_uid};

  int error = 0;
  const int fd = ConnectBefore(address, deadline, error);
  if (fd < 0) {
    // A full backlog that made no room in time: a listener that does not accept.
    if (error == EAGAIN || error == EINTR) return {Outcome::kNotResponding};
    return {Outcome::kNobodyListens};
  }
  // The outcome from here on unless the exact answer arrives: a failed send, an early close and a
  // different reply all end as kNotResponding.
  HandOverResult result{Outcome::kNotResponding};
  ucred peer{};
  if (!PeerCredentials(fd, peer)) {
    ::close(fd);
    return result;
  }
  result.peerProcess = peer.pid;
  // Checked before sending, so the request does not reach another user's process.
  if (peer.uid != ::geteuid()) {
    ::close(fd);
    return {Outcome::kOtherUser, peer.pid, peer.uid};
  }
  std::string answer;
  if (SendAll(fd, request, deadline) && ReadLine(fd, answer, deadline) && answer == acknowledgement)
    result.outcome = Outcome::kAcknowledged;
  ::close(fd);
  return result;
}

void RemoveLocalSocket(const std::filesystem::path& path) { ::unlink(path.c_str()); }

}  // namespace host
