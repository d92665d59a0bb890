#pragma once
// File system calls that can hang (a network mount that stopped answering,
// a FUSE server that is stuck), run on worker threads and waited for at most
// a deadline. On the real mounts the workers only ask the probe process
// (probe_process.h), which makes the calls: a worker waits on a socket, never
// in the file system, so a hung mount cannot keep the process from ending.
//
// A call that misses its deadline makes its mount "late". Calls on a late
// mount give up at once; each of them, while nothing else runs on that mount,
// is sent on as a probe that nobody waits for, and the first probe that
// returns within the deadline makes the mount answer again. So a hung or
// slow mount costs the caller one deadline, then nothing, until it is quick
// again.
//
// The deadline is one for all the calls a refresh makes on a mount: the
// first call opens a window of one deadline, and every call on that mount
// until the window closes waits only for what is left of it. A mount whose
// calls together miss the deadline is late, however quick each was.
//
// Workers are kept and reused rather than started per call: starting a thread
// costs tens of microseconds. One worker serves one call at a time, so a
// worker stuck on a hung mount holds up no other mount: a call that finds no
// idle worker starts another. There are never more workers than mounts with a
// call under way, and a worker idle for `idleLife` ends.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace host {

class BoundedMountCalls {
 public:
  explicit BoundedMountCalls(std::chrono::milliseconds deadline = std::chrono::milliseconds(500),
                             std::chrono::milliseconds idleLife = std::chrono::seconds(60));
  // Idle workers end now; a stuck one ends when its call returns.
  ~BoundedMountCalls();
  BoundedMountCalls(const BoundedMountCalls&) = delete;
  BoundedMountCalls& operator=(const BoundedMountCalls&) = delete;

  // Runs `call` on a worker for `mount`; true when it returned within the
  // deadline window. False at once when the mount is late or a call on it is
  // still under way, and false when the call misses the window's end. After false
  // the call may still be running, or run later as a probe: it must own (share)
  // everything it touches, and the caller must not look at what it writes.
  bool Run(const std::string& mount, std::function<void()> call);

  // As Run, for a call of its own rather than one of a refresh's (a command
  // from a button): a whole deadline from now, whatever calls before it
  // took. Late and busy mounts give up at once all the same.
  enum class Window { kShared, kOwn };
  bool Run(const std::string& mount, std::function<void()> call, Window window);

  // Runs `call` as Run does and gives back what it returned; nothing when it
  // did not return in time. Until then what it returns is kept apart from
  // the caller: a late answer goes with the worker.
  template <typename Value>
  std::optional<Value> Answer(const std::string& mount, std::function<Value()> call,
                              Window window = Window::kShared) {
    auto answer = std::make_shared<std::optional<Value>>();
    if (!Run(
            mount, [answer, call = std::move(call)] { answer->emplace(call()); }, window))
      return std::nullopt;
    return std::move(*answer);
  }

  std::chrono::milliseconds Deadline() const;

  // Worker threads alive, idle or busy (for tests).
  int Workers() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

// The process's calls, shared by every kind of request on the real mounts so
// that a mount found late for one is late for all.
BoundedMountCalls& ProcessMountCalls();

}  // namespace host
