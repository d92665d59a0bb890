/*
 * Passes one message per call over a socket, with a file descriptor as ancillary data when there
 * is one. Both directions repeat a call that a signal interrupted, and both treat a message as
 * whole or failed, never as partly done.
 */
#include "platform/linux/probe_channel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/linux/probe_messages.h"

namespace host::probe {

bool SendMessage(int socket, std::string_view message, int descriptor) {
  iovec part{const_cast<char*>(message.data()), message.size()};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  if (descriptor >= 0) {
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    cmsghdr* carried = CMSG_FIRSTHDR(&header);
    carried->cmsg_level = SOL_SOCKET;
    carried->cmsg_type = SCM_RIGHTS;
    // CMSG_LEN leaves out the trailing padding that CMSG_SPACE counts for the buffer.
    carried->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(carried), &descriptor, sizeof(int));
  }
  ssize_t sent;
  do {
    sent = sendmsg(socket, &header, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  return sent == ssize_t(message.size());
}

std::optional<std::string> ReceiveMessage(int socket, int& descriptor) {
  descriptor = -1;
  std::string message(kMaxMessage, '\0');
  iovec part{message.data(), message.size()};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  header.msg_control = control;
  header.msg_controllen = sizeof control;
  ssize_t received;
  do {
    received = recvmsg(socket, &header, MSG_CMSG_CLOEXEC);
  } while (received < 0 && errno == EINTR);
  // Zero bytes is how a closed other end shows, so an empty message would be taken for a close;
  // messages need at least one byte.
  if (received <= 0) return std::nullopt;
  for (cmsghdr* carried = CMSG_FIRSTHDR(&header); carried;
       carried = CMSG_NXTHDR(&header, carried)) {
    if (carried->cmsg_level != SOL_SOCKET || carried->cmsg_type != SCM_RIGHTS) continue;
    std::memcpy(&descriptor, CMSG_DATA(carried), sizeof(int));
  }
  // A cut message is no message: a descriptor that came with it goes too.
  if (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) {
    // The kernel has already installed the descriptor in this process, so dropping it without a
    // close would leak it.
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
    return std::nullopt;
  }
  // Without this the unused rest of the buffer, all NUL bytes, would read as extra empty fields.
  message.resize(std::size_t(received));
  return message;
}

}  // namespace host::probe
