#pragma once
// One message, with at most one descriptor along, over a Unix-domain
// sequenced-packet socket: how Kalimo and its probe talk (probe_process.h).
#include <optional>
#include <string>
#include <string_view>

namespace host::probe {

// Sends `message` whole, with `descriptor` when it is not -1, without waiting
// and without raising SIGPIPE. False when the other end has gone or does not
// read what it was sent.
bool SendMessage(int socket, std::string_view message, int descriptor = -1);

// Waits for the next message; nothing when the other end has closed (or the
// socket failed). A descriptor that came along is put in `descriptor` (close
// it), else -1 is; descriptors arrive close-on-exec.
std::optional<std::string> ReceiveMessage(int socket, int& descriptor);

}  // namespace host::probe
