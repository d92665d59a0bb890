// The probe process: its messages, and the real probe program answering,
// replaced when it dies and ending when the program does.
#include "platform/linux/probe_process.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/linux/probe_cd.h"
#include "platform/linux/probe_messages.h"
#include "support/env_guards.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to hand the child this
// process's environment.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using host::probe::Kind;

// Each value goes through Encode and its matching decoder and is then compared by field. The path
// holds a blank, two bytes outside ASCII and a line feed, so none of these may end or split a
// field.
TEST(ProbeMessages, RequestsAndAnswersComeBackAsTheyWent) {
  const host::probe::Request request{Kind::kDirectory, "/mnt/with space/\xc3\xa9\n"};
  const auto decoded = host::probe::DecodeRequest(host::probe::Encode(request));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->kind, Kind::kDirectory);
  EXPECT_EQ(decoded->path, request.path);

  // Both byte counts need more than 32 bits (2^40 and 2^41), so a narrower number anywhere on the
  // way would show.
  const host::FileSystemSpace space{1ull << 40, 1ull << 41, 4096};
  const auto spaceBack = host::probe::DecodeSpace(host::probe::Encode(space));
  ASSERT_TRUE(spaceBack);
  EXPECT_EQ(spaceBack->freeBytes, space.freeBytes);
  EXPECT_EQ(spaceBack->totalBytes, space.totalBytes);
  EXPECT_EQ(spaceBack->blockSize, space.blockSize);

  // The empty label must stay a field of its own: if it were dropped, the fields after it would
  // move up by one and the version would come back wrong.
  const host::VolumeId id{"ABCD-1234", "", "vfat", "FAT32"};
  const auto idBack = host::probe::DecodeVolumeId(host::probe::Encode(id));
  ASSERT_TRUE(idBack);
  EXPECT_EQ(idBack->uuid, id.uuid);
  EXPECT_EQ(idBack->label, "");
  EXPECT_EQ(idBack->version, id.version);

  // Three different numbers, so heads taken from a neighbouring field would come back as 1024 or
  // 63 instead of 255.
  const auto chsBack = host::probe::DecodeGeometry(host::probe::Encode(host::Chs{1024, 255, 63}));
  ASSERT_TRUE(chsBack);
  EXPECT_EQ(chsBack->heads, 255u);
}

TEST(ProbeMessages, MalformedMessagesAreRefused) {
  using namespace std::string_literals;
  // In order: nothing at all, a kind alone, a kind with an empty path, an unknown kind, no NUL
  // between kind and path, and a path with a NUL inside. The s suffix keeps the NULs, since it
  // takes the literal's whole length.
  for (const std::string& request : {""s, "S"s, "S\0"s, "X\0/"s, "S/"s, "S\0/a\0b"s})
    EXPECT_FALSE(host::probe::DecodeRequest(request)) << request;
  // The literals are split after each \0 because a digit right behind it would join the octal
  // escape: "\02" is one byte, while "\0" "2" is a NUL and a 2. The longer answers have a number
  // too few, a word for a number, a negative number, a number too many, and a first field other
  // than 1.
  for (const std::string& answer : {""s, "0"s, "1"s,
                                    "1\0"
                                    "1\0"
                                    "2"s,
                                    "1\0x\0"
                                    "2\0"
                                    "3"s,
                                    "1\0-1\0"
                                    "2\0"
                                    "3"s,
                                    "1\0"
                                    "1\0"
                                    "2\0"
                                    "3\0"
                                    "4"s,
                                    "2\0"
                                    "1\0"
                                    "2\0"
                                    "3"s})
    EXPECT_FALSE(host::probe::DecodeSpace(answer)) << answer.size();
  EXPECT_FALSE(host::probe::DecodeVolumeId(host::probe::kFailed));
  // Only two numbers follow the leading 1, one fewer than the geometry has.
  EXPECT_FALSE(
      host::probe::DecodeGeometry("1\0"
                                  "1\0"
                                  "2"s));
}

// The probe program of the build tree, as the test main chose it.
fs::path ProbeProgram() { return KALIMO_PROBE_PROGRAM; }

// Waits for `pid`, a child, to end; its wait status.
int WaitForEnd(pid_t pid) {
  int status = 0;
  // A signal can interrupt waitpid before the child has ended; EINTR then means wait again. A
  // successful wait also reaps the child, so its status can be collected only once.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(ProbeProcess, TheProbeAnswersAsTheCallsWouldHere) {
  testing_support::TempDir temp;
  fs::create_directory(temp.path() / "dir");
  host::ProbeProcess probe(ProbeProgram());
  EXPECT_EQ(probe.Pid(), 0);  // started by the first request only

  const auto space = probe.Ask({Kind::kSpace, temp.path().string()});
  ASSERT_TRUE(space);
  // The same call made in this process gives the expected total: f_blocks counts units of
  // f_frsize, so 1000 blocks of 4096 bytes make 4096000. Free space is not compared, as other
  // programs may change it between the two calls.
  struct statvfs here {};
  ASSERT_EQ(statvfs(temp.path().c_str(), &here), 0);
  const auto figures = host::probe::DecodeSpace(space->message);
  ASSERT_TRUE(figures);
  EXPECT_EQ(figures->totalBytes, uint64_t(here.f_blocks) * here.f_frsize);
  EXPECT_GT(probe.Pid(), 0);

  // The directory comes back open: entering it needs no lookup here.
  const auto directory = probe.Ask({Kind::kDirectory, (temp.path() / "dir").string()});
  ASSERT_TRUE(directory);
  ASSERT_GE(directory->descriptor, 0);
  struct stat opened {
  }, expected{};
  // The inode number read through the descriptor must match the one found by path, which shows
  // that the descriptor refers to the directory asked for.
  ASSERT_EQ(fstat(directory->descriptor, &opened), 0);
  ASSERT_EQ(stat((temp.path() / "dir").c_str(), &expected), 0);
  EXPECT_EQ(opened.st_ino, expected.st_ino);

  // A call that fails in the probe is still an answer: Ask returns a value, holding the failure
  // message and -1 for the descriptor. Ask returning nothing is a different case, tested below
  // with a program that does not exist.
  for (const host::probe::Request& failing :
       {host::probe::Request{Kind::kDirectory, (temp.path() / "missing").string()},
        host::probe::Request{Kind::kSpace, (temp.path() / "missing").string()},
        host::probe::Request{Kind::kGeometry, "no-such-device"}}) {
    const auto answer = probe.Ask(failing);
    ASSERT_TRUE(answer) << failing.path;
    EXPECT_EQ(answer->message, host::probe::kFailed) << failing.path;
    EXPECT_EQ(answer->descriptor, -1);
  }
}

TEST(ProbeProcess, AProbeThatDiedIsReplacedAndOneLeftEndsWithTheConnection) {
  testing_support::TempDir temp;
  // Kept outside the block because the probe's id is still needed after the ProbeProcess has been
  // destroyed.
  pid_t last = 0;
  {
    host::ProbeProcess probe(ProbeProgram());
    ASSERT_TRUE(probe.Ask({Kind::kSpace, temp.path().string()}));
    const pid_t first = probe.Pid();
    ASSERT_EQ(kill(first, SIGKILL), 0);
    // Reaped here, so the test knows it has gone; the probe process finds
    // out at the next request.
    WaitForEnd(first);
    // This one call has to notice the dead probe, start another and bring back its answer; the
    // caller does not ask twice.
    const auto answer = probe.Ask({Kind::kSpace, temp.path().string()});
    ASSERT_TRUE(answer);
    EXPECT_TRUE(host::probe::DecodeSpace(answer->message));
    last = probe.Pid();
    EXPECT_NE(last, first);
  }
  // Closing the connection ends the probe.
  const int status = WaitForEnd(last);
  // The probe must leave by a normal exit with code 0; for one killed by a signal, like the first,
  // WIFEXITED would be false.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Spawns the program directly, with no ProbeProcess behind it. It has to end by itself with code
// 2, which differs from the 0 of a probe whose connection was closed.
TEST(ProbeProcess, TheProbeProgramRunsOnlyForItsParent) {
  // posix_spawn takes an array of non-const pointers ended by a null one, hence the casts. The
  // first entry is only the name the program sees; the file to run is passed separately.
  char* arguments[] = {const_cast<char*>("kalimo-probe"), const_cast<char*>("1"), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, ProbeProgram().c_str(), nullptr, nullptr, arguments, environ), 0);
  const int status = WaitForEnd(child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(ProbeProcess, WithoutAProgramNothingAnswers) {
  host::ProbeProcess probe("/nonexistent/kalimo-probe");
  // The root directory exists, so a running probe could have answered; the empty result comes from
  // the program that could not be started.
  EXPECT_FALSE(probe.Ask({Kind::kSpace, "/"}));
}

}  // namespace

namespace {

TEST(ProbeCdMessages, TheDiscAndTheDrivesAnswersComeBackAsTheyWent) {
  host::CdTableOfContents toc;
  // The tracks differ in number, start and kind, so a mix-up between entries shows in the checks
  // of the second track's start and the third's audio flag.
  toc.tracks = {{1, 150, true}, {2, 22650, true}, {3, 40000, false}};
  toc.leadOutFrame = 61000;
  const auto opened = host::probe::DecodeCdOpen(host::probe::EncodeCdOpen({}, toc));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->failure, host::CdOpenFailure::kNone);
  ASSERT_EQ(opened->toc.tracks.size(), 3u);
  EXPECT_EQ(opened->toc.tracks[1].startFrame, 22650u);
  EXPECT_FALSE(opened->toc.tracks[2].audio);
  EXPECT_EQ(opened->toc.leadOutFrame, 61000u);

  // The full table is passed in along with the failure, yet it must come back empty: a failed open
  // carries no tracks.
  const auto failed =
      host::probe::DecodeCdOpen(host::probe::EncodeCdOpen(host::CdOpenFailure::kNoDisc, toc));
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->failure, host::CdOpenFailure::kNoDisc);
  EXPECT_TRUE(failed->toc.tracks.empty());

  EXPECT_EQ(host::probe::DecodeCdCode(host::probe::EncodeCdCode(host::CdDriverCode::kSenseData)),
            host::CdDriverCode::kSenseData);
  const auto status = host::probe::DecodeCdStatus(host::probe::EncodeCdStatus(
      {host::CdDriveState::kPaused, 12345, host::CdDriverCode::kError}));
  ASSERT_TRUE(status);
  EXPECT_EQ(status->state, host::CdDriveState::kPaused);
  EXPECT_EQ(status->frame, 12345u);
  EXPECT_EQ(status->failure, host::CdDriverCode::kError);

  using namespace std::string_literals;
  // The two seven-field answers differ only in their fourth and last fields, 2 and 1 against 1 and
  // 2. Each must be refused as a whole, with no partly filled table returned.
  for (const std::string& answer : {"0"s, "1"s,
                                    "1\0"
                                    "9"s,
                                    "1\0"
                                    "0\0"
                                    "100\0"
                                    "2\0"
                                    "1\0"
                                    "150\0"
                                    "1"s,
                                    "1\0"
                                    "0\0"
                                    "100\0"
                                    "1\0"
                                    "1\0"
                                    "150\0"
                                    "2"s,
                                    "1\0"
                                    "3\0"
                                    "100"s})
    EXPECT_FALSE(host::probe::DecodeCdOpen(answer)) << answer.size();
  // The first answer has a 3 as its second field; the next one is a field shorter.
  EXPECT_FALSE(
      host::probe::DecodeCdStatus("1\0"
                                  "3\0"
                                  "0\0"
                                  "0"s));
  EXPECT_FALSE(
      host::probe::DecodeCdStatus("1\0"
                                  "1\0"
                                  "0"s));
}

// Needs no particular hardware: with or without a disc, both ways of opening must agree on the
// failure and on whether there is a drive. The local drive stays open while the probed one is
// opened.
TEST(ProbeCd, TheProbedDrivesAnswerAsLibcdioDoesHere) {
  host::CdOpenFailure here = host::CdOpenFailure::kNone;
  const std::unique_ptr<host::CdDrive> local = host::LibcdioDrives().Open(here);
  host::CdOpenFailure probed = host::CdOpenFailure::kNone;
  const std::unique_ptr<host::CdDrive> remote = host::ProbedCdDrives().Open(probed);
  EXPECT_EQ(probed, here);
  EXPECT_EQ(remote != nullptr, local != nullptr);
  if (local && remote) {
    EXPECT_EQ(remote->Toc().tracks.size(), local->Toc().tracks.size());
  }
}

// The commands are answered inside the test process, without a probe. Each kind has its own reply
// when no drive is open: a driver code for stop, a complete status for status, and the plain
// failure message for eject.
TEST(ProbeCd, CommandsWithoutAnOpenDriveSayItIsNotOpen) {
  EXPECT_EQ(host::probe::DecodeCdCode(host::AnswerCdCommand("stop")),
            host::CdDriverCode::kUninitialised);
  EXPECT_EQ(host::probe::DecodeCdStatus(host::AnswerCdCommand("status"))->state,
            host::CdDriveState::kStopped);
  EXPECT_EQ(host::AnswerCdCommand("eject"), host::probe::kFailed);
}

}  // namespace
