// One whole refresh of the status panel (a click on the drive list) on this
// machine, and the processor and resource queries it makes besides the drive
// and memory ones (status_panel_queries_benchmark.cpp). Runs the real main
// window on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "main_window_start.h"
#include "mainform/klmo1.h"
#include "platform/vcl/application.h"
#include "platform/win/resources.h"
#include "sysinfo/cpu_speed.h"
#include "sysinfo/cpu_type.h"

namespace {

void BM_RefreshStatusPanel(benchmark::State& state) {
  for (auto _ : state) Form1->RefreshStatusPanel();
}
BENCHMARK(BM_RefreshStatusPanel)->Unit(benchmark::kMicrosecond);

double Percentile(const std::vector<double>& times, double share) {
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5)];
}

// One refresh a repetition, for the spread of single refreshes.
BENCHMARK(BM_RefreshStatusPanel)
    ->Name("BM_RefreshStatusPanel/single")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(500)
    ->ComputeStatistics("p10", [](const std::vector<double>& v) { return Percentile(v, 0.1); })
    ->ComputeStatistics("p90", [](const std::vector<double>& v) { return Percentile(v, 0.9); })
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
    ->ReportAggregatesOnly();

void BM_CpuSpeedText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CpuSpeedText());
}
BENCHMARK(BM_CpuSpeedText)->Unit(benchmark::kMicrosecond);

void BM_CpuTypeText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CpuTypeText());
}
BENCHMARK(BM_CpuTypeText)->Unit(benchmark::kMicrosecond);

void BM_FreeSystemResources(benchmark::State& state) {
  for (auto _ : state)
    for (uint16_t selector = 0; selector < 3; ++selector)
      benchmark::DoNotOptimize(win::GetFreeSystemResources(selector));
}
BENCHMARK(BM_FreeSystemResources)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qtApplication(argc, argv);
  TApplication application;
  StartMainWindow(application);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
