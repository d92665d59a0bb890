#include "platform/linux/bounded_device_calls.h"

#include <memory>

#include "platform/linux/probe_process.h"

namespace host {

VolumeIdAnswer VolumeIdInTime(const std::string& device, const std::string& mountKey,
                              BoundedMountCalls& calls) {
  // Written by the worker, which may answer after the deadline.
  auto id = std::make_shared<std::optional<VolumeId>>();
  if (!calls.Run(mountKey, [id, device] { *id = ProbedVolume(device); })) return {};
  return {true, *id};
}

std::optional<Chs> GeometryInTime(const std::string& device, const std::string& mountKey,
                                  BoundedMountCalls& calls) {
  auto chs = std::make_shared<std::optional<Chs>>();
  if (!calls.Run(mountKey, [chs, device] { *chs = ProbedGeometry(device); })) return std::nullopt;
  return *chs;
}

}  // namespace host
