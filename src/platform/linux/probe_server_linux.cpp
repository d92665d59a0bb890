#include "platform/linux/probe_server.h"

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "platform/linux/bounded_directory.h"
#include "platform/linux/bounded_space_query.h"
#include "platform/linux/disk_geometry.h"
#include "platform/linux/probe_cd.h"
#include "platform/linux/probe_channel.h"
#include "platform/linux/probe_messages.h"
#include "platform/linux/volume_id.h"

namespace host {
namespace {

constexpr int kConnection = 3;

// The answer to `request`, with a descriptor to send along (-1 for none).
std::string AnswerTo(const probe::Request& request, int& descriptor) {
  using probe::Kind;
  descriptor = -1;
  switch (request.kind) {
    case Kind::kSpace:
      if (const auto space = StatvfsSpace(request.path)) return probe::Encode(*space);
      break;
    case Kind::kDirectory:
      descriptor = OpenDirectoryToEnter(request.path.c_str());
      if (descriptor >= 0) return std::string(probe::kDone);
      break;
    case Kind::kVolume:
      if (const auto id = ProbeVolume(request.path)) return probe::Encode(*id);
      break;
    case Kind::kGeometry:
      if (const auto chs = KernelGeometry(request.path)) return probe::Encode(*chs);
      break;
    case Kind::kCd:
      return AnswerCdCommand(request.path);
  }
  return std::string(probe::kFailed);
}

void Answer(int replySocket, const probe::Request& request) {
  int descriptor = -1;
  const std::string message = AnswerTo(request, descriptor);
  probe::SendMessage(replySocket, message, descriptor);
  if (descriptor >= 0) close(descriptor);
  close(replySocket);
}

}  // namespace

void ServeProbeRequests(int connection) {
  while (true) {
    int replySocket = -1;
    const std::optional<std::string> message = probe::ReceiveMessage(connection, replySocket);
    if (!message) return;
    if (replySocket < 0) continue;
    const std::optional<probe::Request> request = probe::DecodeRequest(*message);
    if (!request) {
      probe::SendMessage(replySocket, probe::kFailed);
      close(replySocket);
      continue;
    }
    try {
      std::thread(Answer, replySocket, *request).detach();
    } catch (const std::system_error&) {
      // No thread to spare: the asker hears the end of the socket.
      close(replySocket);
    }
  }
}

int ProbeMain(int argc, char** argv) {
  // Ends with the program it serves, and is never started by hand.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (argc != 2 || std::to_string(getppid()) != argv[1]) return 2;
  struct stat connection {};
  if (fstat(kConnection, &connection) != 0 || !S_ISSOCK(connection.st_mode)) return 2;
  ServeProbeRequests(kConnection);
  // The connection closed: the program has ended. Threads still in a call
  // end with the process (a stuck one once its call returns).
  _exit(0);
}

}  // namespace host
