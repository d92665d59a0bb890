#include <memory>

#include "platform/linux/bounded_space_query.h"

namespace host {

std::optional<FileSystemSpace> BoundedSpace(BoundedMountCalls& calls,
                                            const StatvfsFunction& statvfs,
                                            const std::string& mountPoint,
                                            const std::string& mountKey) {
  // The worker may write after a missed deadline: the answer is shared.
  auto answer = std::make_shared<std::optional<FileSystemSpace>>();
  const std::string& key = mountKey.empty() ? mountPoint : mountKey;
  const bool inTime = calls.Run(key, [answer, statvfs, mountPoint] {
    struct statvfs figures {};
    if (statvfs(mountPoint.c_str(), &figures) == 0) *answer = SpaceOf(figures);
  });
  return inTime ? *answer : std::nullopt;
}

BoundedSpaceQuery::BoundedSpaceQuery(StatvfsFunction statvfs, std::chrono::milliseconds deadline,
                                     std::chrono::milliseconds idleLife)
    : statvfs_(std::move(statvfs)), calls_(deadline, idleLife) {}

std::optional<FileSystemSpace> BoundedSpaceQuery::Query(const std::string& mountPoint) {
  return BoundedSpace(calls_, statvfs_, mountPoint);
}

FileSystemSpace SpaceOf(const struct statvfs& figures) {
  const uint64_t unit = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
  return FileSystemSpace{uint64_t(figures.f_bavail) * unit, uint64_t(figures.f_blocks) * unit,
                         unit};
}

std::optional<FileSystemSpace> SpaceOfMount(const std::string& mountPoint,
                                            const std::string& mountKey, bool answersAtOnce) {
  if (answersAtOnce) {
    struct statvfs figures {};
    if (::statvfs(mountPoint.c_str(), &figures) != 0) return std::nullopt;
    return SpaceOf(figures);
  }
  return BoundedSpace(ProcessMountCalls(), ::statvfs, mountPoint, mountKey);
}

}  // namespace host
