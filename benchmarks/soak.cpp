// Soak: the real main window on Qt's offscreen platform, over this
// machine's services, through 10,000 clock-timer ticks and 10,000 status
// panel refreshes (the drive list walked from A to Z again and again, a
// unit button clicked at every fifth), with the events of each processed
// as the running program processes them. Prints the resident memory and
// the open file descriptors at the start, after a warm-up and at the end;
// a leak shows as growth between the last two.
//
//   soak [TICKS] [REFRESHES]   (default 10000 each)
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "main_window_start.h"
#include "mainform/klmo1.h"
#include "platform/vcl/application.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  return -1;
}

long OpenFds() {
  long count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count - 1;  // the iterator's own
}

void Report(const char* when, double seconds) {
  std::printf("%-34s RSS %7ld kB   open fds %3ld   (%.1f s)\n", when, ResidentKb(), OpenFds(),
              seconds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int refreshes = argc > 2 ? std::atoi(argv[2]) : 10000;
  const int warmUp = std::min(500, std::min(ticks, refreshes));
  QApplication qtApplication(argc, argv);
  TApplication application;
  StartMainWindow(application);
  QApplication::processEvents();

  auto* list = Form1->Widget()->findChild<QListWidget*>("ListBox1");
  QAbstractButton* units[] = {Form1->Widget()->findChild<QAbstractButton*>("RadioButton1"),
                              Form1->Widget()->findChild<QAbstractButton*>("RadioButton2"),
                              Form1->Widget()->findChild<QAbstractButton*>("RadioButton3")};
  if (!list || !units[0] || !units[1] || !units[2]) {
    std::fprintf(stderr, "soak: the status panel's controls are missing\n");
    return 1;
  }
  auto tick = [&] {
    Form1->Timer1->Tick();
    QApplication::processEvents();
  };
  auto refresh = [&](int i) {
    list->setCurrentRow(i % 26);
    QApplication::processEvents();
    if (i % 5 == 0) {
      units[(i / 5) % 3]->click();
      QApplication::processEvents();
    }
  };

  QElapsedTimer clock;
  clock.start();
  Report("started", 0);
  for (int i = 0; i < warmUp; ++i) tick(), refresh(i);
  Report("after warm-up (500 of each)", clock.elapsed() / 1e3);
  for (int i = warmUp; i < ticks; ++i) tick();
  Report("after all ticks", clock.elapsed() / 1e3);
  for (int i = warmUp; i < refreshes; ++i) refresh(i);
  Report("after all refreshes", clock.elapsed() / 1e3);
  std::printf("ticks %d, refreshes %d (unit clicks %d)\n", ticks, refreshes, (refreshes + 4) / 5);
  return 0;
}
