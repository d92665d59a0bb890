#include "platform/dos/disk_space.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/dos/dos_drives_linux.h"

namespace dos {

struct BoundedDiskSpaceQuery::Shared {
  struct Call {
    std::string mountPoint;
    bool done = false;
    std::optional<DiskSpace> result;
  };

  StatvfsFunction statvfs;
  std::chrono::milliseconds deadline;
  std::chrono::milliseconds idleLife;
  std::mutex mutex;
  std::condition_variable answered;
  std::condition_variable work;
  // Calls under way, by mount point; a worker removes its call's entry when
  // statvfs returns.
  std::map<std::string, std::shared_ptr<Call>> outstanding;
  std::deque<std::shared_ptr<Call>> queue;
  int idle = 0;
  int workers = 0;
  bool closing = false;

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
      struct statvfs figures {};
      const bool ok = statvfs(call->mountPoint.c_str(), &figures) == 0;
      lock.lock();
      if (ok) call->result = SpaceOf(figures);
      call->done = true;
      outstanding.erase(call->mountPoint);
      answered.notify_all();
    }
    --workers;
  }
};

BoundedDiskSpaceQuery::BoundedDiskSpaceQuery(StatvfsFunction statvfs,
                                             std::chrono::milliseconds deadline,
                                             std::chrono::milliseconds idleLife)
    : shared_(std::make_shared<Shared>()) {
  shared_->statvfs = std::move(statvfs);
  shared_->deadline = deadline;
  shared_->idleLife = idleLife;
}

// Idle workers end now; a stuck one ends when its call returns. Workers keep
// `shared_` alive, so a stuck call outliving the query object is harmless.
BoundedDiskSpaceQuery::~BoundedDiskSpaceQuery() {
  std::lock_guard lock(shared_->mutex);
  shared_->closing = true;
  shared_->work.notify_all();
}

std::optional<DiskSpace> BoundedDiskSpaceQuery::Query(const std::string& mountPoint) {
  std::unique_lock lock(shared_->mutex);
  if (shared_->outstanding.count(mountPoint)) return std::nullopt;
  auto call = std::make_shared<Shared::Call>();
  call->mountPoint = mountPoint;
  shared_->outstanding[mountPoint] = call;
  shared_->queue.push_back(call);
  // Every queued call has a worker of its own: an idle one, or a new one.
  if (int(shared_->queue.size()) > shared_->idle) {
    ++shared_->workers;
    std::thread([shared = shared_] {
      std::unique_lock workerLock(shared->mutex);
      shared->Serve(workerLock);
    }).detach();
  } else {
    shared_->work.notify_one();
  }
  shared_->answered.wait_for(lock, shared_->deadline, [&] { return call->done; });
  // Not done: the call stays outstanding, and later queries answer at once.
  return call->done ? call->result : std::nullopt;
}

int BoundedDiskSpaceQuery::Workers() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->workers;
}

DiskSpace SpaceOf(const struct statvfs& figures) {
  const uint64_t unit = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
  return DiskSpace{uint64_t(figures.f_bavail) * unit, uint64_t(figures.f_blocks) * unit, unit};
}

std::optional<DiskSpace> MountSpace(const Drive& drive) {
  if (!drive.mounted()) return std::nullopt;
  if (drive.spaceAnswersAtOnce) {
    struct statvfs figures {};
    if (::statvfs(drive.mountPoint.c_str(), &figures) != 0) return std::nullopt;
    return SpaceOf(figures);
  }
  static BoundedDiskSpaceQuery query;
  return query.Query(drive.mountPoint);
}

void PutFreeSpace(const DiskSpace& space, Registers& regs) {
  constexpr uint64_t kBytesPerSector = 512;
  uint64_t sectorsPerCluster = std::clamp<uint64_t>(space.blockSize / kBytesPerSector, 1, 64);
  while (sectorsPerCluster < 64 &&
         space.totalBytes / (sectorsPerCluster * kBytesPerSector) > 0xFFFF)
    sectorsPerCluster *= 2;
  const uint64_t clusterBytes = sectorsPerCluster * kBytesPerSector;
  regs.ax = uint16_t(sectorsPerCluster);
  regs.bx = uint16_t(std::min<uint64_t>(space.freeBytes / clusterBytes, 0xFFFF));
  regs.cx = uint16_t(kBytesPerSector);
  regs.dx = uint16_t(std::min<uint64_t>(space.totalBytes / clusterBytes, 0xFFFF));
}

void GetDiskFreeSpace(Registers& regs) {
  const std::optional<DiskSpace> space = LinuxDriveSpace(regs.dl());
  if (!space) {
    regs.ax = 0xFFFF;
    return;
  }
  PutFreeSpace(*space, regs);
}

void GetDriveSpace64(Registers& regs) {
  const std::shared_ptr<const Drive> drive = DriveByNumber(regs.dl());
  const std::optional<DiskSpace> space = drive ? MountSpace(*drive) : std::nullopt;
  if (!space || regs.buffer.size() < kDriveSpace64Size) {
    regs.ax = drive ? 0x0015 : 0x000F;
    regs.setCarry(true);
    return;
  }
  for (int i = 0; i < 8; ++i) {
    regs.buffer[i] = uint8_t(space->freeBytes >> (8 * i));
    regs.buffer[8 + i] = uint8_t(space->totalBytes >> (8 * i));
  }
  regs.setCarry(false);
}

std::optional<DiskSpace> LinuxDriveSpace(uint8_t drive) {
  const std::shared_ptr<const Drive> found = DriveByNumber(drive);
  return found ? MountSpace(*found) : std::nullopt;
}

}  // namespace dos
