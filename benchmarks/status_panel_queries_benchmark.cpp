// The drive and memory queries of one status-panel refresh for drive C, as a
// whole and one by one, against the running system.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/dos/drive_letters.h"
#include "platform/linux/bounded_space_query.h"
#include "sysinfo/disk_space.h"
#include "sysinfo/drive_kind.h"
#include "sysinfo/drive_space_text.h"
#include "sysinfo/free_memory_text.h"

namespace {

constexpr uint8_t kDriveC = 3;
constexpr uint8_t kMegabytes = 2;

void BM_RefreshQueries(benchmark::State& state) {
  uint8_t selectedDrive = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DriveSpaceText(kDriveC, kMegabytes, selectedDrive));
    benchmark::DoNotOptimize(FreeDiskPercent(kDriveC));
    benchmark::DoNotOptimize(FreeMemoryText());
  }
}
BENCHMARK(BM_RefreshQueries);

void BM_DriveSpaceText(benchmark::State& state) {
  uint8_t selectedDrive = 0;
  for (auto _ : state) benchmark::DoNotOptimize(DriveSpaceText(kDriveC, kMegabytes, selectedDrive));
}
BENCHMARK(BM_DriveSpaceText);

void BM_FreeDiskPercent(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FreeDiskPercent(kDriveC));
}
BENCHMARK(BM_FreeDiskPercent);

void BM_FreeMemoryText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FreeMemoryText());
}
BENCHMARK(BM_FreeMemoryText);

// What DriveSpaceText is made of: the classification and one space request
// (it makes two).
void BM_DriveKind(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DriveKind(kDriveC - 1));
}
BENCHMARK(BM_DriveKind);

void BM_DriveFreeBytes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DriveFreeBytes(kDriveC));
}
BENCHMARK(BM_DriveFreeBytes);

// What every DOS drive request starts with: the drive table, checked for
// changed mounts and block devices.
void BM_DriveTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(dos::SharedDriveTable());
}
BENCHMARK(BM_DriveTable);

// A space query as a network or FUSE drive makes it: handed to a worker and
// waited for. Drive C is asked directly.
void BM_SpaceThroughWorker(benchmark::State& state) {
  host::BoundedSpaceQuery query;
  for (auto _ : state) benchmark::DoNotOptimize(query.Query("/"));
}
BENCHMARK(BM_SpaceThroughWorker);

}  // namespace

BENCHMARK_MAIN();
