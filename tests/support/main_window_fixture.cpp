/*
 * Answers DOS drive requests at register level for drive C alone, then starts the real main window
 * against those answers. The constructor installs the handlers before StartUp() creates the
 * application, so the window meets the scripted machine from its first request. The free-cluster
 * count sits at file scope, and the handlers read it afresh on each request, so a test can change
 * it while the window is open.
 */
#include "support/main_window_fixture.h"

#include <QApplication>
#include <cstring>

#include "app/start_up.h"
#include "timeset/clock_format.h"
#include "timeset/timeset.h"

namespace {

constexpr uint16_t kClusters = 40000;
uint16_t driveCFree = 10000;

bool IsDriveC(const dos::Registers& r) { return r.bl() == 3 || r.bl() == 0; }

void Refuse(dos::Registers& r) {
  r.setCarry(true);
  r.ax = 0x0F;  // invalid drive
}

}  // namespace

MainWindowTest::MainWindowTest() {
  ResetModuleState();
  // The count outlives a fixture, so a value set by an earlier test must be replaced here.
  driveCFree = 10000;
  dos.SimulateClock({2026, 12, 22, 15, 7, 9, 0});
  dos.SimulateDrives({{'C', ""}}, 'C');
  dos.On(0x36, [](dos::Registers& r) {
    if (r.dl() != 3 && r.dl() != 0) {
      r.ax = 0xFFFF;
      return;
    }
    r.ax = 8;
    r.cx = 512;
    r.bx = driveCFree;
    r.dx = kClusters;
  });
  dos.OnExtendedDriveSpace([](uint8_t drive) -> std::optional<dos::DiskSpace> {
    if (drive != 3 && drive != 0) return std::nullopt;
    // Built from the same counts as the 0x36 answer, so both agree: 10000 free clusters of 4096
    // bytes give 40,960,000 bytes.
    const uint64_t bytesPerCluster = 8 * 512;
    return dos::DiskSpace{driveCFree * bytesPerCluster, kClusters * bytesPerCluster, 0};
  });
  dos.On(0x4409, [](dos::Registers& r) {
    if (!IsDriveC(r)) return Refuse(r);
    r.dx = 0;
  });
  dos.On(0x4408, [](dos::Registers& r) {
    if (!IsDriveC(r)) return Refuse(r);
    r.ax = 1;  // fixed
  });
  dos.On(0x440D, [](dos::Registers& r) {
    if (!IsDriveC(r) || r.buffer.size() < 38) return Refuse(r);
    r.buffer[1] = 5;  // fixed disk
    r.buffer[4] = 0x00;
    r.buffer[5] = 0x04;  // 1024 cylinders
    r.buffer[20] = 63;
    r.buffer[22] = 16;
  });
  pc.SetTicksPerRun(25);
  system.availableMemoryBytes = 15 * 1048576 + 770048;  // 15.734375 MB
  LoadClockFormat();
}

MainWindowTest::~MainWindowTest() {
  // The application goes first; the globals are then cleared so that no pointer from this test
  // reaches the next.
  application.reset();
  Form1 = nullptr;
  TimeDialog = nullptr;
}

void MainWindowTest::SetDriveCFreeClusters(uint16_t freeClusters) { driveCFree = freeClusters; }

void MainWindowTest::StartUp() {
  application = std::make_unique<TApplication>();
  StartKalimo(*application);
  Form1->Show();
  QApplication::processEvents();
  // The offscreen platform activates a shown window; make sure of it.
  if (!Form1->Activated()) Form1->HandleActivated();
  ASSERT_TRUE(Form1->Activated());
}
