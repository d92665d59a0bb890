// The settings file end to end, on the real main window (offscreen): any
// Kalimo.ini loads without an error, and what a save then writes is a fixed
// point: loading and saving it again writes the very same file. Lines and
// keys the program does not own pass through a save unchanged.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mainform/klmo1.h"
#include "platform/vcl/application.h"
#include "platform/win/profile.h"
#include "platform/win/profile_text.h"
#include "timeset/clock_format.h"
#include "timeset/timeset.h"

namespace fs = std::filesystem;

namespace {

fs::path settingsPath;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
}

std::string LoadThenSave() {
  Form1->LoadSettings();
  Form1->SaveSettings();
  return ReadAll(settingsPath);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LC_ALL", "C", 1);
  // A folder of our own, in memory where there is one: every save syncs.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path home = base / ("kalimo-fuzz-" + std::to_string(getpid()));
  fs::create_directories(home / "kalimo");
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  settingsPath = win::ProfilePath("Kalimo.ini");
  // Kept to the end: nothing of the toolkit is torn down at exit.
  new QApplication(*argc, *argv);
  auto* application = new TApplication;
  LoadClockFormat();
  application->CreateForm(Form1);
  application->CreateForm(TimeDialog);
  Form1->Show();
  QApplication::processEvents();
  Form1->HandleActivated();
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(settingsPath.parent_path().parent_path(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  WriteAll(settingsPath, input);
  const std::string first = LoadThenSave();
  const std::string second = LoadThenSave();
  if (first != second) std::abort();

  // A key of another section, written in the input's own way, survives.
  const win::ProfileText before(input), after(first);
  if (before.Value("Fuzz", "Kept") != after.Value("Fuzz", "Kept")) std::abort();
  return 0;
}
