#pragma once
// A main window on a scripted machine: a DOS machine with a clock at
// 15:07:09 on 22 December 2026 and one fixed drive C (a quarter free), a
// processor of family 5 that runs the timed instructions in 25 ticks, fixed
// memory and resource figures, and an empty settings folder. The window is
// built, shown and activated as at start-up.
#include <gtest/gtest.h>

#include <memory>

#include "mainform/klmo1.h"
#include "platform/dos/dos_machine.h"
#include "platform/linux/system_figures.h"
#include "platform/pc/hardware.h"
#include "platform/testing/fake_dos_machine.h"
#include "platform/testing/fake_pc_hardware.h"
#include "platform/testing/fake_system_figures.h"
#include "platform/vcl/application.h"
#include "support/env_guards.h"

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest();
  ~MainWindowTest() override;

  // Starts Kalimo as the process entry does (StartKalimo) and activates the
  // main window, as the message loop does.
  void StartUp();

  // Drive C: 8 sectors of 512 bytes a cluster, `freeClusters` of 40000 free.
  void SetDriveCFreeClusters(uint16_t freeClusters);

  testing_support::ScopedConfigHome configHome;
  FakeDosMachine dos;
  FakePcHardware pc = FakePcHardware::ProcessorWithCpuid(5);
  FakeSystemFigures system;

 private:
  dos::ScopedDosMachine useDos{dos};
  pc::ScopedPcHardware usePc{pc};
  host::ScopedSystemFigures useSystem{system};

 protected:
  std::unique_ptr<TApplication> application;
};
