/*
 * Bounds the probe process's volume id and geometry queries by mount, so queries under one key
 * share a deadline window.
 */
#include "platform/linux/bounded_device_calls.h"

#include "platform/linux/probe_process.h"

namespace host {

VolumeIdAnswer VolumeIdInTime(const std::string& device, const std::string& mountKey,
                              BoundedMountCalls& calls) {
  // `device` is captured by copy because a late call can outlive this function.
  const auto id =
      calls.Answer<std::optional<VolumeId>>(mountKey, [device] { return ProbedVolume(device); });
  // Empty outer optional: late; empty inner one: answered without an id.
  if (!id) return {};
  return {true, *id};
}

std::optional<Chs> GeometryInTime(const std::string& device, const std::string& mountKey,
                                  BoundedMountCalls& calls) {
  return calls.Answer<std::optional<Chs>>(mountKey, [device] { return ProbedGeometry(device); })
      .value_or(std::nullopt);
}

}  // namespace host
