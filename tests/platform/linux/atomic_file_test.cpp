// Whole-file reads that never block or run away, and writes that leave the
// old file or the new one whatever happens.
#include "platform/linux/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "platform/linux/file_write_calls.h"
#include "platform/testing/failing_file_writes.h"
#include "support/env_guards.h"
#include "support/file_text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileText;
using testing_support::TempDir;
using testing_support::WriteFileText;

// Lists every entry, hidden ones too, so comparing the result with an exact set also reveals a
// temporary file left behind.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A process id that no process has any more.
pid_t DeadProcessId() {
  // The child leaves at once through _exit, without running the test program's exit handlers.
  // Waiting for it is needed because an ended child keeps its id until it has been collected.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(ReadWholeFileTest, WhatIsNotARegularFileOfAtMostTheLimitIsUnreadableAtOnce) {
  constexpr std::uintmax_t kLimit = 1 << 20;
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir.path() / "big";
  WriteFileText(big, "[Cal]\nWidth=1\n");
  // One byte over the limit, though the file starts with valid text: the size alone must make it
  // unreadable, with no shortened text returned.
  fs::resize_file(big, kLimit + 1);
  const fs::path full = dir.path() / "full";
  WriteFileText(full, std::string(kLimit, '\n'));
  const fs::path zeroLink = dir.path() / "zero";
  // Reading this device never reaches an end, and the link checks that the kind of file is judged
  // by what the link leads to.
  fs::create_symlink("/dev/zero", zeroLink);
  fs::create_directory(dir.path() / "folder");

  // Existing and readable are separate answers, so a caller can tell a file that is absent from
  // one that is there but cannot be used. A missing parent folder counts as absent too.
  const struct {
    fs::path path;
    bool exists;
    bool readable;
  } rows[] = {
      {fifo, true, false},
      {zeroLink, true, false},
      {dir.path() / "folder", true, false},
      {big, true, false},
      {full, true, true},
      {dir.path() / "missing", false, false},
      {dir.path() / "missing" / "below", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path.filename().string());
    const auto started = std::chrono::steady_clock::now();
    const host::FileContents contents = host::ReadWholeFile(row.path, kLimit);
    // The bound is generous for a slow machine; it is there to catch a read that waits or goes on
    // for long.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(contents.exists, row.exists);
    EXPECT_EQ(contents.readable, row.readable);
    // Only the file of exactly the limit is readable, and it must come back whole; the others must
    // give no text at all.
    EXPECT_EQ(contents.text.size(), row.readable ? kLimit : 0);
  }
}

TEST(ReadWholeFileTest, AFileJustWrittenIsNotSettledAndEveryRewriteIsAnotherVersion) {
  TempDir dir;
  const fs::path file = dir.path() / "WIN.INI";
  WriteFileText(file, "[intl]\nsTime=:\n");
  const host::FileContents read = host::ReadWholeFile(file, 4096);
  ASSERT_TRUE(read.readable);
  EXPECT_FALSE(read.versionSettled) << "its times may not show a change made in the same tick";
  // Unsettled does not mean different: with no write in between, the version is still the one that
  // was read.
  EXPECT_EQ(host::CurrentFileVersion(file), read.version);
  EXPECT_EQ(host::CurrentFileVersion(dir.path() / "missing"), std::nullopt);

  // Replaced by a file of the same size, as editors save: another inode.
  ASSERT_TRUE(host::WriteFileAtomically(file, "[intl]\nsTime=.\n"));
  EXPECT_NE(host::CurrentFileVersion(file), read.version);
}

TEST(WriteFileAtomicallyTest, ASymbolicLinkIsWrittenThroughToItsTarget) {
  TempDir dir;
  fs::create_directories(dir.path() / "dotfiles");
  WriteFileText(dir.path() / "dotfiles" / "Kalimo.ini", "old\n");
  fs::create_directories(dir.path() / "config");
  const fs::path link = dir.path() / "config" / "Kalimo.ini";
  // The target is relative, so it must be resolved from the link's folder and not from the working
  // directory.
  fs::create_symlink("../dotfiles/Kalimo.ini", link);
  ASSERT_TRUE(host::WriteFileAtomically(link, "new\n"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileText(dir.path() / "dotfiles" / "Kalimo.ini"), "new\n");
  // Both folders are checked because a temporary file could be left beside the link or beside its
  // target.
  EXPECT_EQ(Names(dir.path() / "config"), std::set<std::string>{"Kalimo.ini"});
  EXPECT_EQ(Names(dir.path() / "dotfiles"), std::set<std::string>{"Kalimo.ini"});
}

TEST(WriteFileAtomicallyTest, ADanglingLinkMakesItsTargetWhereTheTargetsFolderIs) {
  TempDir dir;
  fs::create_directories(dir.path() / "dotfiles");
  fs::create_directories(dir.path() / "config");
  const fs::path link = dir.path() / "config" / "Kalimo.ini";
  // Through a second link, relative to the folder of each.
  fs::create_symlink("../dotfiles/Kalimo.ini", dir.path() / "config" / "middle");
  fs::create_symlink("middle", link);
  // The path goes from Kalimo.ini to middle to ../dotfiles/Kalimo.ini, which does not exist yet.
  // The file must be made at the end of that chain, with both links kept.
  ASSERT_TRUE(host::WriteFileAtomically(link, "new\n"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileText(dir.path() / "dotfiles" / "Kalimo.ini"), "new\n");
  EXPECT_EQ(Names(dir.path() / "config"), (std::set<std::string>{"Kalimo.ini", "middle"}));

  // A link into a folder that is not there, and links in a circle, are
  // left as they are.
  const fs::path intoNowhere = dir.path() / "config" / "nowhere.ini";
  fs::create_symlink("../unmounted/Kalimo.ini", intoNowhere);
  EXPECT_FALSE(host::WriteFileAtomically(intoNowhere, "new\n"));
  EXPECT_TRUE(fs::is_symlink(intoNowhere));
  // A missing folder may be a disk that is not mounted, so it must not be created in its place.
  EXPECT_FALSE(fs::exists(dir.path() / "unmounted"));
  // The link names itself, so following it without a bound would never end.
  fs::create_symlink("circle.ini", dir.path() / "config" / "circle.ini");
  EXPECT_FALSE(host::WriteFileAtomically(dir.path() / "config" / "circle.ini", "new\n"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "config" / "circle.ini"));
}

// Root writing a user's file (a save run with sudo, say) must leave it the
// user's: owned by them, with its mode.
TEST(WriteFileAtomicallyTest, AReplacedFileKeepsItsOwnerAndMode) {
  TempDir dir;
  const fs::path file = dir.path() / "Kalimo.ini";
  WriteFileText(file, "old\n");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // Any id that is not the test's own will do; only root may hand a file over, so the step below
  // is left out for other users.
  constexpr uid_t kOther = 65534;
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), kOther, kOther), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  ASSERT_TRUE(host::WriteFileAtomically(file, "new\n"));
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // Owner and mode belong to the inode, so a new file starts with its own and has to be given the
  // old one's.
  EXPECT_NE(after.st_ino, before.st_ino) << "a new file took its place";
  // The mask drops the file type bits and leaves the permissions with the set-id and sticky bits.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  // The skip comes last, so the inode and mode checks have already run for an ordinary user.
  if (!root) {
    GTEST_SKIP() << "only root can give the file to another user";
  }
}

TEST(WriteFileAtomicallyTest, ARefusedWriteLeavesTheOldFileAndNoTemporaryFile) {
  // The first two rows fail when a file is opened, before anything is written. The last fails in
  // the write itself, when a temporary file already exists and has to be removed again.
  const struct {
    const char* name;
    int openError;
    int writeError;
  } rows[] = {{"read-only", EROFS, 0}, {"not permitted", EACCES, 0}, {"full", 0, ENOSPC}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const fs::path file = dir.path() / "Kalimo.ini";
    WriteFileText(file, "old\r\n");
    FailingFileWrites failing;
    failing.openError = row.openError;
    failing.writeError = row.writeError;
    // Made inside the loop, so the real calls are back before the next row writes its old file.
    const host::ScopedFileWriteCalls use(failing);
    EXPECT_FALSE(host::WriteFileAtomically(file, std::string(100000, 'n')));
    // The old text ends in CR LF, so this also shows that its bytes were left exactly as they
    // were.
    EXPECT_EQ(ReadFileText(file), "old\r\n");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"Kalimo.ini"});
  }
}

TEST(WriteFileAtomicallyTest, TemporaryFilesOfProcessesThatAreGoneAreRemovedAtTheNextWrite) {
  TempDir dir;
  const fs::path file = dir.path() / "Kalimo.ini";
  // The name is a dot, the file's name, ".tmp-", the id of the writing process and a number.
  const std::string dead = ".Kalimo.ini.tmp-" + std::to_string(DeadProcessId()) + "-3";
  // This process's id, but no write of this process is under way: an earlier
  // process had the same id.
  const std::string earlierSelf = ".Kalimo.ini.tmp-" + std::to_string(::getpid()) + "-0";
  // The parent process is still running, so this could be a write under way and must stay.
  const std::string alive = ".Kalimo.ini.tmp-" + std::to_string(::getppid()) + "-0";
  // Each name misses the pattern in one way: an id that is not a number, no id, another file's
  // name, no leading dot, and no number after the id.
  const std::string notOurs[] = {".Kalimo.ini.tmp-12x-0", ".Kalimo.ini.tmp-", ".Other.ini.tmp-1-0",
                                 "Kalimo.ini.tmp-1-0", ".Kalimo.ini.tmp-999999999-"};
  for (const std::string& name : {dead, earlierSelf, alive}) WriteFileText(dir.path() / name, "x");
  for (const std::string& name : notOurs) WriteFileText(dir.path() / name, "x");

  ASSERT_TRUE(host::WriteFileAtomically(file, "new\n"));
  // What remains is the names that do not match, the living process's file and the new file; those
  // of the dead process and of the earlier one with this id are gone.
  std::set<std::string> expected(std::begin(notOurs), std::end(notOurs));
  expected.insert(alive);
  expected.insert("Kalimo.ini");
  EXPECT_EQ(Names(dir.path()), expected);
}

}  // namespace
