// How long the window waits at a click on the letter of a drive that answers
// slowly, and of one that never answers. Runs the real main window on Qt's
// offscreen platform over this machine's DOS services, with two drives added:
// S, whose space request takes 0.39 s, and H, whose request never returns.
// Both go through the same bounded query as the real mounts.
//
// Each click is timed from the selection of the letter to the end of the
// event processing it causes: the time the user-interface thread spends in
// the click. A second figure, the longest gap between the ticks of a 5 ms
// timer over the same run, shows the stall of the event loop as the user
// sees it.
//
//   slow_drive_click [CLICKS]   (default 10 per drive)
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "main_window_start.h"
#include "mainform/klmo1.h"
#include "platform/dos/host_dos_machine.h"
#include "platform/linux/bounded_space_query.h"
#include "platform/vcl/application.h"

namespace {

using namespace std::chrono_literals;

constexpr uint8_t kSlowDrive = 'S' - 'A' + 1;
constexpr uint8_t kHungDrive = 'H' - 'A' + 1;

int SlowStatvfs(const char*, struct statvfs* out) {
  std::this_thread::sleep_for(390ms);
  *out = {};
  out->f_frsize = 4096;
  out->f_blocks = 1 << 20;
  out->f_bavail = 1 << 18;
  return 0;
}

int HungStatvfs(const char*, struct statvfs*) {
  // Never destroyed: the exit handlers must not wait for this thread.
  static auto* mutex = new std::mutex;
  static auto* never = new std::condition_variable;
  std::unique_lock lock(*mutex);
  never->wait(lock, [] { return false; });
  return -1;
}

// This machine's DOS, with S and H as fixed disks on mounts of their own.
class MachineWithSlowDrives : public dos::DosMachine {
 public:
  void Int21(dos::Registers& regs) override {
    const uint8_t drive = regs.bl();
    const bool ours = drive == kSlowDrive || drive == kHungDrive;
    if (!ours) return dos::HostMachine().Int21(regs);
    switch (regs.ax) {
      case 0x4408:  // not removable
        regs.ax = 1;
        return regs.setCarry(false);
      case 0x4409:  // local
        regs.dx = 0;
        return regs.setCarry(false);
      case 0x440D:  // a fixed disk
        if (regs.buffer.size() > 1) regs.buffer[1] = 5;
        return regs.setCarry(regs.cx != 0x0860);
      default:
        return dos::HostMachine().Int21(regs);
    }
  }
  void Int2F(dos::Registers& regs) override { dos::HostMachine().Int2F(regs); }
  bool SimulateRealModeInterrupt(uint8_t interrupt, dos::RealModeCallStruct& call) override {
    return dos::HostMachine().SimulateRealModeInterrupt(interrupt, call);
  }
  std::optional<dos::DiskSpace> ExtendedDriveSpace(uint8_t drive) override {
    if (drive != kSlowDrive && drive != kHungDrive)
      return dos::HostMachine().ExtendedDriveSpace(drive);
    const std::optional<host::FileSystemSpace> space =
        (drive == kSlowDrive ? slow_ : hung_).Query("/mnt/drive");
    if (!space) return std::nullopt;
    return dos::DiskSpace{space->freeBytes, space->totalBytes, space->blockSize};
  }

 private:
  host::BoundedSpaceQuery slow_{SlowStatvfs};
  host::BoundedSpaceQuery hung_{HungStatvfs};
};

struct Figures {
  double longestMs = 0, totalMs = 0, firstMs = 0;
  int clicks = 0;
};

void Click(QListWidget* list, char letter, Figures& figures) {
  // Away first, so that the letter's selection is a change.
  list->setCurrentRow(letter == 'C' ? 3 : 2);
  QApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  list->setCurrentRow(letter - 'A');
  QApplication::processEvents();
  const double ms = timer.nsecsElapsed() / 1e6;
  if (figures.clicks == 0) figures.firstMs = ms;
  figures.longestMs = std::max(figures.longestMs, ms);
  figures.totalMs += ms;
  ++figures.clicks;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  QApplication qtApplication(argc, argv);
  MachineWithSlowDrives machine;
  dos::ScopedDosMachine useMachine(machine);
  TApplication application;
  StartMainWindow(application);
  auto* list = Form1->Widget()->findChild<QListWidget*>("ListBox1");

  // The event loop's own view: the longest gap between two 5 ms ticks.
  QElapsedTimer sinceTick;
  double longestGapMs = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGapMs = std::max(longestGapMs, sinceTick.nsecsElapsed() / 1e6);
    sinceTick.restart();
  });

  std::printf("%-28s %6s %10s %10s %10s %14s\n", "drive", "clicks", "first ms", "mean ms",
              "longest ms", "loop stall ms");
  for (const auto& [letter, name] :
       {std::pair{'C', "C (this machine's root)"}, std::pair{'S', "S (answers in 0.39 s)"},
        std::pair{'H', "H (never answers)"}}) {
    Figures figures;
    longestGapMs = 0;
    for (int i = 0; i < clicks; ++i) {
      sinceTick.start();
      ticker.start(5);
      Click(list, letter, figures);
      // A few ticks after the click, so a stall shows as one long gap.
      QElapsedTimer settle;
      settle.start();
      while (settle.elapsed() < 30) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      ticker.stop();
    }
    std::printf("%-28s %6d %10.1f %10.1f %10.1f %14.1f   %s\n", name, figures.clicks,
                figures.firstMs, figures.totalMs / figures.clicks, figures.longestMs, longestGapMs,
                Form1->Label7->Caption().c_str());
  }
  return 0;
}
