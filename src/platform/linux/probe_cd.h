#pragma once
// The CD drive through the probe process (probe_process.h): the probe opens
// the drive with libcdio and keeps it open; the program sends it the player's
// commands, each waited for within the bounded calls' deadline, so a drive
// that stops answering costs the player at most that, then fails at once
// until it answers again.
//
// Commands (the request's text) and answers ("1" and fields, NUL-separated):
//   open [DEVICE]      failure [, lead-out, count, then number, start, audio per track]
//                      (DEVICE: a drive or disc image; none for the first drive)
//   play FROM TO       code        pause, resume, stop: code
//   status             state, frame, failure (why a play stopped early)
//   close              (nothing but "1")
#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/bounded_mount_calls.h"
#include "platform/linux/cd_drive.h"

namespace host {

// The probe's side: carries out one command on the drive it holds.
std::string AnswerCdCommand(std::string_view command);

// The program's side: the drives through the process's probe.
CdDriveOpener& ProbedCdDrives();

namespace probe {

std::string EncodeCdOpen(CdOpenFailure failure, const CdTableOfContents& toc);
std::string EncodeCdCode(CdDriverCode code);
std::string EncodeCdStatus(const CdDriveStatus& status);

struct CdOpenAnswer {
  CdOpenFailure failure = CdOpenFailure::kCannotOpen;
  CdTableOfContents toc;
};
std::optional<CdOpenAnswer> DecodeCdOpen(std::string_view answer);
std::optional<CdDriverCode> DecodeCdCode(std::string_view answer);
std::optional<CdDriveStatus> DecodeCdStatus(std::string_view answer);

}  // namespace probe
}  // namespace host
