// Peak memory and time of reading and saving one profile file the way the
// program does:
//
//   profile_memory load|save|winini
//
// load reads Kalimo.ini once and asks for the seventeen keys LoadSettings
// asks for; save does that and then writes the sixteen keys SaveSettings
// writes and saves; winini asks for the six intl keys of WIN.INI, as the
// clock and the number formats do at start. The files are those of
// $XDG_CONFIG_HOME/kalimo. Prints the peak resident memory (VmHWM) before
// and after, and the time taken.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/meminifile.h"
#include "settings_keys.h"
#include "platform/win/profile.h"

namespace {

using settings_save::kKeys;

std::string PeakResident() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return line.substr(6);
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "load";
  std::printf("VmHWM before: %s\n", PeakResident().c_str());
  const auto started = std::chrono::steady_clock::now();
  long sum = 0;
  if (mode == "winini") {
    for (const char* key : {"sDecimal", "sTime", "s1159", "s2359", "iTLZero", "iTime"})
      sum += static_cast<long>(win::GetProfileString("intl", key, "").size());
  } else {
    TMemIniFile ini("Kalimo.ini");
    sum += ini.ReadInteger("Cal", "Width", -1);
    for (const auto& key : kKeys) sum += ini.ReadInteger(key[0], key[1], -1);
    if (mode == "save") {
      for (const auto& key : kKeys) ini.WriteInteger(key[0], key[1], 7);
      try {
        ini.UpdateFile();
        std::printf("saved\n");
      } catch (const Exception& error) {
        std::printf("%s\n", error.Message().c_str());
      }
    }
  }
  const auto took = std::chrono::steady_clock::now() - started;
  std::printf("VmHWM after:  %s\n(checksum %ld) %.1f ms\n", PeakResident().c_str(), sum,
              std::chrono::duration<double, std::milli>(took).count());
  return 0;
}
