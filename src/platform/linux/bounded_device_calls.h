#pragma once
// The volume id and the kernel's geometry of a drive's block device, asked
// by the probe process (probe_process.h) through the bounded mount calls: a
// device whose reads hang costs the asker at most the deadline, and makes
// the mount it holds late, as reading that mount would be slow too.
#include <optional>
#include <string>

#include "platform/linux/bounded_mount_calls.h"
#include "platform/linux/disk_geometry.h"
#include "platform/linux/volume_id.h"

namespace host {

struct VolumeIdAnswer {
  bool inTime = false;         // false: the device did not answer in time
  std::optional<VolumeId> id;  // as ProbeVolume
};

// For /dev/<device>, keyed by `mountKey` (the mount the device holds).
VolumeIdAnswer VolumeIdInTime(const std::string& device, const std::string& mountKey,
                              BoundedMountCalls& calls = ProcessMountCalls());
// Nothing also when the device did not answer in time.
std::optional<Chs> GeometryInTime(const std::string& device, const std::string& mountKey,
                                  BoundedMountCalls& calls = ProcessMountCalls());

}  // namespace host
