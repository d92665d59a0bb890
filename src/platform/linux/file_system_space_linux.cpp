/*
 * Turns statvfs figures into byte counts and decides how long a caller may wait for them. A mount
 * that answers at once is asked on the calling thread, another through the bounded mount calls,
 * and both a failed query and a missing answer come out as an empty optional. SpaceOfMount first
 * looks in a mutex-guarded map of recent successes, shared by its callers.
 */
#include <map>
#include <mutex>

#include "platform/linux/bounded_space_query.h"
#include "platform/linux/probe_process.h"

namespace host {

std::optional<FileSystemSpace> BoundedSpace(BoundedMountCalls& calls,
                                            const StatvfsFunction& statvfs,
                                            const std::string& mountPoint,
                                            const std::string& mountKey) {
  // Query passes no mount key, so there the mount point itself identifies the call.
  const std::string& key = mountKey.empty() ? mountPoint : mountKey;
  // The lambda holds copies, since a worker given up at the deadline may still run it after this
  // function has returned.
  return calls
      .Answer<std::optional<FileSystemSpace>>(
          key,
          [statvfs, mountPoint]() -> std::optional<FileSystemSpace> {
            struct statvfs figures {};
            if (statvfs(mountPoint.c_str(), &figures) != 0) return std::nullopt;
            return SpaceOf(figures);
          })
      .value_or(std::nullopt);
}

BoundedSpaceQuery::BoundedSpaceQuery(StatvfsFunction statvfs, std::chrono::milliseconds deadline,
                                     std::chrono::milliseconds idleLife)
    : statvfs_(std::move(statvfs)), calls_(deadline, idleLife) {}

std::optional<FileSystemSpace> BoundedSpaceQuery::Query(const std::string& mountPoint) {
  return BoundedSpace(calls_, statvfs_, mountPoint);
}

FileSystemSpace SpaceOf(const struct statvfs& figures) {
  // Block counts are in fragments; f_bsize stands in when f_frsize is 0. With 4096 and f_bavail
  // 1000, the free space is 4096000 bytes.
  const uint64_t unit = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
  return FileSystemSpace{uint64_t(figures.f_bavail) * unit, uint64_t(figures.f_blocks) * unit,
                         unit};
}

std::optional<FileSystemSpace> StatvfsSpace(const std::string& path) {
  struct statvfs figures {};
  if (::statvfs(path.c_str(), &figures) != 0) return std::nullopt;
  return SpaceOf(figures);
}

std::optional<FileSystemSpace> SpaceOfMount(const std::string& mountPoint,
                                            const std::string& mountKey, bool answersAtOnce) {
  if (answersAtOnce) return StatvfsSpace(mountPoint);
  // A refresh may ask for the space more than once (the device parameters
  // need the cluster size): a slow mount is asked once, and an answer of the
  // last deadline window is given again.
  using Clock = std::chrono::steady_clock;
  struct Recent {
    Clock::time_point asked;
    FileSystemSpace space;
  };
  static std::mutex mutex;
  static std::map<std::string, Recent> recent;  // by mount key
  // Taken before the query, so waiting counts towards an entry's age: with a deadline of 2000 ms,
  // an answer that took 1500 ms is reused for 500 ms more.
  const Clock::time_point now = Clock::now();
  {
    std::lock_guard lock(mutex);
    std::erase_if(recent, [&](const auto& entry) {
      return now - entry.second.asked >= ProcessMountCalls().Deadline();
    });
    if (auto it = recent.find(mountKey); it != recent.end()) return it->second.space;
  }
  // Asked without the lock, so a slow mount does not hold up callers asking about others.
  const std::optional<FileSystemSpace> space =
      ProcessMountCalls()
          .Answer<std::optional<FileSystemSpace>>(mountKey,
                                                  [mountPoint] { return ProbedSpace(mountPoint); })
          .value_or(std::nullopt);
  if (space) {
    std::lock_guard lock(mutex);
    recent[mountKey] = {now, *space};
  }
  return space;
}

}  // namespace host
