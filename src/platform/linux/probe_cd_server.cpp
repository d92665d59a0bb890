#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/linux/probe_cd.h"
#include "platform/linux/probe_messages.h"

namespace host {
namespace {

// The drive the probe holds open, one command at a time.
std::mutex driveMutex;
std::unique_ptr<CdDrive> drive;

}  // namespace

std::string AnswerCdCommand(std::string_view command) {
  std::istringstream words{std::string(command)};
  std::string verb;
  words >> verb;
  static const std::set<std::string> kVerbs = {"open",   "close", "play",  "pause",
                                               "resume", "stop",  "status"};
  if (!kVerbs.count(verb)) return std::string(probe::kFailed);
  std::lock_guard lock(driveMutex);
  if (verb == "open") {
    // Opening again closes the drive first, as the player expects.
    // The device follows the verb and one space, as the program chose it.
    drive.reset();
    CdOpenFailure failure = CdOpenFailure::kNone;
    const std::string_view device =
        command.size() > verb.size() ? command.substr(verb.size() + 1) : std::string_view{};
    drive = OpenCdDevice(std::string(device), failure);
    return probe::EncodeCdOpen(drive ? CdOpenFailure::kNone : failure,
                               drive ? drive->Toc() : CdTableOfContents{});
  }
  if (verb == "close") {
    drive.reset();
    return std::string(probe::kDone);
  }
  if (!drive) {
    if (verb == "status") return probe::EncodeCdStatus({});
    return probe::EncodeCdCode(CdDriverCode::kUninitialised);
  }
  if (verb == "play") {
    uint32_t from = 0, to = 0;
    if (!(words >> from >> to)) return probe::EncodeCdCode(CdDriverCode::kBadParameter);
    return probe::EncodeCdCode(drive->Play(from, to));
  }
  if (verb == "pause") return probe::EncodeCdCode(drive->Pause());
  if (verb == "resume") return probe::EncodeCdCode(drive->Resume());
  if (verb == "stop") return probe::EncodeCdCode(drive->Stop());
  return probe::EncodeCdStatus(drive->Status());
}

}  // namespace host
