// The processor-speed measurement on this machine, READINGS times in a row
// (default 1000): the distribution of how long one measurement takes and
// of the figure it gives, against the rate the processor's time-stamp
// counter runs at (counted over one second of the raw monotonic clock) and
// the kernel's figure.
//
//   cpu_speed_distribution [READINGS]
#include <x86intrin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sysinfo/cpu_speed.h"

namespace {

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void PrintDistribution(const char* what, const std::vector<double>& values, const char* format) {
  std::printf("  %-28s", what);
  for (double share : {0.0, 0.1, 0.5, 0.9, 0.99, 1.0})
    std::printf(format, Percentile(values, share));
  std::printf("\n");
}

double MonotonicRawSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_RAW, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The time-stamp counter's rate in MHz over one second.
double CounterMhz() {
  const double start = MonotonicRawSeconds();
  const uint64_t cyclesAtStart = __rdtsc();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const uint64_t cycles = __rdtsc() - cyclesAtStart;
  return static_cast<double>(cycles) / (MonotonicRawSeconds() - start) / 1e6;
}

double KernelMhz() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("cpu MHz", 0) == 0) return std::atof(line.substr(line.find(':') + 1).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int readings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const double rated = CounterMhz();
  std::vector<double> micros, mhz, deviation;
  for (int i = 0; i < readings; ++i) {
    uint16_t whole = 0, hundredths = 0;
    const auto start = std::chrono::steady_clock::now();
    MeasureCpuSpeed(whole, hundredths);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    mhz.push_back(whole + hundredths / 100.0);
    deviation.push_back((mhz.back() / rated - 1) * 100);
  }
  std::printf("%d readings; counter rate %.2f MHz over 1 s, kernel's figure %.3f MHz\n", readings,
              rated, KernelMhz());
  std::printf("  %-28s%10s%10s%10s%10s%10s%10s\n", "", "min", "p10", "median", "p90", "p99", "max");
  PrintDistribution("duration (us)", micros, "%10.1f");
  PrintDistribution("figure (MHz)", mhz, "%10.2f");
  PrintDistribution("figure - counter rate (%)", deviation, "%10.3f");
  return 0;
}
