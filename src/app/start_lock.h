#pragma once
// A lock that lets copies started at one moment take turns, held with
// flock() on a file. The kernel lets go of it when its holder ends, however
// it ends, so a killed copy leaves no lock that has to be judged stale; and
// nothing is written to the file, so taking the lock costs no wait for the
// disk where the folder is not in memory.
//
// The file stays behind after the lock is let go: removing it would let a
// copy that opened it just before lock a file nobody else can find.
#include <QString>

class StartLock {
 public:
  explicit StartLock(QString path);
  ~StartLock();
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

  // Waits up to `timeoutMs` for the lock; false when it stayed taken or the
  // file cannot be opened.
  bool TryLock(int timeoutMs);
  void Unlock();

 private:
  QString path_;
  int fd_ = -1;
};
