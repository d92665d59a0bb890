#include "platform/linux/bounded_mount_calls.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace host {

struct BoundedMountCalls::Shared {
  using Clock = std::chrono::steady_clock;

  struct Call {
    std::string mount;
    std::function<void()> run;
    bool done = false;
  };

  std::chrono::milliseconds deadline;
  std::chrono::milliseconds idleLife;
  mutable std::mutex mutex;
  std::condition_variable answered;
  std::condition_variable work;
  std::set<std::string> busy;  // mounts with a call queued or running
  std::set<std::string> late;
  std::map<std::string, Clock::time_point> windowEnds;  // by mount
  std::deque<std::shared_ptr<Call>> queue;
  int idle = 0;
  int workers = 0;
  bool closing = false;

  // Under `mutex`.
  void Enqueue(std::shared_ptr<Shared> self, std::shared_ptr<Call> call) {
    busy.insert(call->mount);
    queue.push_back(std::move(call));
    // Every queued call has a worker of its own: an idle one, or a new one.
    if (int(queue.size()) <= idle) {
      work.notify_one();
      return;
    }
    ++workers;
    std::thread([shared = std::move(self)] {
      std::unique_lock lock(shared->mutex);
      shared->Serve(lock);
    }).detach();
  }

  // Under `mutex`: when the deadline window of `mount` ends, opening one now
  // when none is open.
  Clock::time_point WindowEnd(const std::string& mount) {
    const Clock::time_point now = Clock::now();
    std::erase_if(windowEnds, [&](const auto& window) { return window.second <= now; });
    return windowEnds.try_emplace(mount, now + deadline).first->second;
  }

  // Under `mutex`: runs calls until idle for too long or closing.
  void Serve(std::unique_lock<std::mutex>& lock) {
    while (true) {
      ++idle;
      const bool gotWork = work.wait_for(lock, idleLife, [&] { return closing || !queue.empty(); });
      --idle;
      if (!gotWork || closing) break;
      std::shared_ptr<Call> call = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      const Clock::time_point start = Clock::now();
      call->run();
      const bool inTime = Clock::now() - start <= deadline;
      call->run = nullptr;  // what the call owns goes now, outside the lock
      lock.lock();
      if (inTime) late.erase(call->mount);
      busy.erase(call->mount);
      call->done = true;
      answered.notify_all();
    }
    --workers;
  }
};

BoundedMountCalls::BoundedMountCalls(std::chrono::milliseconds deadline,
                                     std::chrono::milliseconds idleLife)
    : shared_(std::make_shared<Shared>()) {
  shared_->deadline = deadline;
  shared_->idleLife = idleLife;
}

// Workers keep `shared_` alive, so a stuck call outliving this object is
// harmless.
BoundedMountCalls::~BoundedMountCalls() {
  std::lock_guard lock(shared_->mutex);
  shared_->closing = true;
  shared_->work.notify_all();
}

bool BoundedMountCalls::Run(const std::string& mount, std::function<void()> call) {
  return Run(mount, std::move(call), Window::kShared);
}

bool BoundedMountCalls::Run(const std::string& mount, std::function<void()> call, Window window) {
  std::unique_lock lock(shared_->mutex);
  if (window == Window::kOwn) shared_->windowEnds.erase(mount);
  if (shared_->busy.count(mount)) return false;
  auto queued = std::make_shared<Shared::Call>();
  queued->mount = mount;
  queued->run = std::move(call);
  const bool probe = shared_->late.count(mount) > 0;
  shared_->Enqueue(shared_, queued);
  if (probe) return false;
  const Shared::Clock::time_point windowEnd = shared_->WindowEnd(mount);
  shared_->answered.wait_until(lock, windowEnd, [&] { return queued->done; });
  if (!queued->done) shared_->late.insert(mount);
  return queued->done;
}

std::chrono::milliseconds BoundedMountCalls::Deadline() const { return shared_->deadline; }

int BoundedMountCalls::Workers() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->workers;
}

BoundedMountCalls& ProcessMountCalls() {
  static BoundedMountCalls calls;
  return calls;
}

}  // namespace host
