// The drive and memory queries of one status-panel refresh for drive C, as a
// whole and one by one, against the running system.
#include <benchmark/benchmark.h>

#include <cstdint>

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

}  // namespace

BENCHMARK_MAIN();
