// One copy per user and display: the first listens, a later one hands over
// and the first comes to the front; a dead copy's socket is replaced.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <cstring>
#include <filesystem>

#include "support/env_guards.h"
#include "support/wait_for.h"

namespace {

using testing_support::ProcessEventsUntil;

using testing_support::TempDir;

// What a killed copy leaves: a socket file that nobody listens on.
void LeaveDeadSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  TempDir runtime;
  QString socketName = QString::fromStdString((runtime.path() / "kalimo.socket").string());
};

TEST_F(SingleInstanceTest, ASecondCopyHandsOverAndTheFirstIsAskedToShow) {
  SingleInstance first(socketName);
  int showRequests = 0;
  first.setOnShowRequest([&] { ++showRequests; });
  ASSERT_EQ(first.ClaimOrHandOver(), SingleInstance::Claim::First);

  SingleInstance second(socketName);
  EXPECT_EQ(second.ClaimOrHandOver(), SingleInstance::Claim::HandedOver);
  EXPECT_TRUE(ProcessEventsUntil([&] { return showRequests == 1; }));

  SingleInstance third(socketName);
  EXPECT_EQ(third.ClaimOrHandOver(), SingleInstance::Claim::HandedOver);
  EXPECT_TRUE(ProcessEventsUntil([&] { return showRequests == 2; }));
}

TEST_F(SingleInstanceTest, ADeadCopysSocketDoesNotBlockTheNextStart) {
  LeaveDeadSocket(socketName.toStdString());
  SingleInstance next(socketName);
  ASSERT_EQ(next.ClaimOrHandOver(), SingleInstance::Claim::First);
  // It really listens now.
  SingleInstance later(socketName);
  EXPECT_EQ(later.ClaimOrHandOver(), SingleInstance::Claim::HandedOver);
}

TEST_F(SingleInstanceTest, OnlyTheUserMayConnectAndTheSocketGoesWithTheCopy) {
  {
    SingleInstance first(socketName);
    ASSERT_EQ(first.ClaimOrHandOver(), SingleInstance::Claim::First);
    struct stat status {};
    ASSERT_EQ(stat(socketName.toStdString().c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 077, 0u);
  }
  EXPECT_FALSE(QFile::exists(socketName));
}

TEST_F(SingleInstanceTest, TheSocketBelongsToTheUserAndTheDisplay) {
  {
    testing_support::ScopedEnvVar runtimeDir("XDG_RUNTIME_DIR", runtime.path().string());
    const QString name = SingleInstance::SocketNameForThisDisplay();
    EXPECT_TRUE(name.startsWith(QString::fromStdString(runtime.path().string()) + "/"));
    EXPECT_TRUE(name.contains(QString("-%1-").arg(getuid())));
    EXPECT_TRUE(name.contains("offscreen"));
  }
  // Without a runtime folder the socket and its lock go to the temporary
  // folder, never into the working directory.
  testing_support::ScopedEnvVar noRuntimeDir("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_TRUE(SingleInstance::SocketNameForThisDisplay().startsWith(QDir::tempPath() + "/"));
}

TEST(BringToFrontTest, AMinimisedWindowComesBackInItsFormerState) {
  for (const Qt::WindowStates before :
       {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
    QWidget window;
    window.setWindowState(before);
    window.show();
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    BringToFront(&window);
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(window.windowState() & Qt::WindowMaximized, before & Qt::WindowMaximized);
    EXPECT_TRUE(window.isVisible());
  }
}

}  // namespace
