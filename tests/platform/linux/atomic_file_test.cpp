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

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A process id that no process has any more.
pid_t DeadProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(ReadWholeFileTest, WhatIsNotARegularFileOfAtMost256MiBIsUnreadableAtOnce) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir.path() / "big";
  WriteFileText(big, "[Cal]\nWidth=1\n");
  fs::resize_file(big, host::kMaxReadableFileBytes + 1);  // sparse
  const fs::path zeroLink = dir.path() / "zero";
  fs::create_symlink("/dev/zero", zeroLink);
  fs::create_directory(dir.path() / "folder");

  const struct {
    fs::path path;
    bool exists;
    bool readable;
  } rows[] = {
      {fifo, true, false},
      {zeroLink, true, false},
      {dir.path() / "folder", true, false},
      {big, true, false},
      {dir.path() / "missing", false, false},
      {dir.path() / "missing" / "below", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path.filename().string());
    const auto started = std::chrono::steady_clock::now();
    const host::FileContents contents = host::ReadWholeFile(row.path);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(contents.exists, row.exists);
    EXPECT_EQ(contents.readable, row.readable);
    if (!row.readable) {
      EXPECT_TRUE(contents.text.empty());
    }
  }
}

TEST(WriteFileAtomicallyTest, ASymbolicLinkIsWrittenThroughToItsTarget) {
  TempDir dir;
  fs::create_directories(dir.path() / "dotfiles");
  WriteFileText(dir.path() / "dotfiles" / "Kalimo.ini", "old\n");
  fs::create_directories(dir.path() / "config");
  const fs::path link = dir.path() / "config" / "Kalimo.ini";
  fs::create_symlink("../dotfiles/Kalimo.ini", link);
  ASSERT_TRUE(host::WriteFileAtomically(link, "new\n"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileText(dir.path() / "dotfiles" / "Kalimo.ini"), "new\n");
  EXPECT_EQ(Names(dir.path() / "config"), std::set<std::string>{"Kalimo.ini"});
  EXPECT_EQ(Names(dir.path() / "dotfiles"), std::set<std::string>{"Kalimo.ini"});
}

TEST(WriteFileAtomicallyTest, ARefusedWriteLeavesTheOldFileAndNoTemporaryFile) {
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
    const host::ScopedFileWriteCalls use(failing);
    EXPECT_FALSE(host::WriteFileAtomically(file, std::string(100000, 'n')));
    EXPECT_EQ(ReadFileText(file), "old\r\n");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"Kalimo.ini"});
  }
}

TEST(WriteFileAtomicallyTest, TemporaryFilesOfProcessesThatAreGoneAreRemovedAtTheNextWrite) {
  TempDir dir;
  const fs::path file = dir.path() / "Kalimo.ini";
  const std::string dead = ".Kalimo.ini.tmp-" + std::to_string(DeadProcessId()) + "-3";
  // This process's id, but no write of this process is under way: an earlier
  // process had the same id.
  const std::string earlierSelf = ".Kalimo.ini.tmp-" + std::to_string(::getpid()) + "-0";
  const std::string alive = ".Kalimo.ini.tmp-" + std::to_string(::getppid()) + "-0";
  const std::string notOurs[] = {".Kalimo.ini.tmp-12x-0", ".Kalimo.ini.tmp-", ".Other.ini.tmp-1-0",
                                 "Kalimo.ini.tmp-1-0", ".Kalimo.ini.tmp-999999999-"};
  for (const std::string& name : {dead, earlierSelf, alive}) WriteFileText(dir.path() / name, "x");
  for (const std::string& name : notOurs) WriteFileText(dir.path() / name, "x");

  ASSERT_TRUE(host::WriteFileAtomically(file, "new\n"));
  std::set<std::string> expected(std::begin(notOurs), std::end(notOurs));
  expected.insert(alive);
  expected.insert("Kalimo.ini");
  EXPECT_EQ(Names(dir.path()), expected);
}

}  // namespace
