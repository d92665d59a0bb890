// One copy per user and display: the first listens, a later one hands over
// and the first comes to the front; a dead copy's socket is replaced, one
// that does not answer is reported, and one of another user is never asked.
#include "app/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "support/env_guards.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ProcessEventsUntil;
using testing_support::ScopedEnvVar;
using testing_support::TempDir;

constexpr uid_t kNobody = 65534;

sockaddr_un Address(const std::string& path) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// A non-blocking socket bound at `path`; listening with `backlog` unless it is negative.
int RawSocketAt(const std::string& path, int backlog) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const sockaddr_un address = Address(path);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      (backlog >= 0 && listen(fd, backlog) != 0)) {
    ADD_FAILURE() << "cannot make a socket at " << path << ": " << std::strerror(errno);
  }
  return fd;
}

// What a killed copy leaves: a socket file that nobody listens on.
void LeaveDeadSocket(const std::string& path) { close(RawSocketAt(path, -1)); }

// A client connection; -1 when the connect() did not go through at once.
int ConnectRaw(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const sockaddr_un address = Address(path);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Whether the other end has closed this client connection.
bool ClosedByPeer(int fd) {
  char byte;
  return recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// A later copy's claim, made on another thread while this one runs the
// events of the copies that listen here.
SingleInstance::Claim ClaimWhileEventsRun(SingleInstance& copy) {
  std::future<SingleInstance::Claim> claim =
      std::async(std::launch::async, [&copy] { return copy.ClaimOrHandOver(); });
  EXPECT_TRUE(
      ProcessEventsUntil([&] { return claim.wait_for(0s) == std::future_status::ready; }, 30000));
  return claim.get();
}

bool Listens(const QString& socketName) {
  SingleInstance probe(socketName);
  return ClaimWhileEventsRun(probe) == SingleInstance::Claim::HandedOver;
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  TempDir runtime;
  std::string socketPath = (runtime.path() / "kalimo.socket").string();
  QString socketName = QString::fromStdString(socketPath);
};

TEST_F(SingleInstanceTest, ASecondCopyHandsOverAndTheFirstIsAskedToShow) {
  SingleInstance first(socketName);
  int showRequests = 0;
  first.setOnShowRequest([&](const std::string&) { ++showRequests; });
  ASSERT_EQ(first.ClaimOrHandOver(), SingleInstance::Claim::First);

  SingleInstance second(socketName);
  EXPECT_EQ(ClaimWhileEventsRun(second), SingleInstance::Claim::HandedOver);
  EXPECT_EQ(showRequests, 1);

  SingleInstance third(socketName);
  EXPECT_EQ(ClaimWhileEventsRun(third), SingleInstance::Claim::HandedOver);
  EXPECT_EQ(showRequests, 2);
}

TEST_F(SingleInstanceTest, TheLaunchersTokenTravelsWithTheRequest) {
  SingleInstance first(socketName);
  std::vector<std::string> tokens;
  first.setOnShowRequest([&](const std::string& token) { tokens.push_back(token); });
  ASSERT_EQ(first.ClaimOrHandOver(), SingleInstance::Claim::First);

  const std::string longest(256, 'x');
  struct Case {
    std::string sent, received;
  };
  const Case cases[] = {
      {"kalimo-1234-host-kalimo-0_TIME98765", "kalimo-1234-host-kalimo-0_TIME98765"},
      {"", ""},
      {longest, longest},
      {longest + "x", ""},  // too long: shown without a token
      {"two words", ""},    // a blank would split the startup message
      {"quote\"d", ""},     // nor quotes
      {"line\nbreak", ""},  // nor a second line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    tokens.clear();
    SingleInstance later(socketName);
    std::future<SingleInstance::Claim> claim =
        std::async(std::launch::async, [&later, &c] { return later.ClaimOrHandOver(c.sent); });
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return claim.wait_for(0s) == std::future_status::ready; }, 30000));
    EXPECT_EQ(claim.get(), SingleInstance::Claim::HandedOver);
    EXPECT_EQ(tokens, std::vector<std::string>{c.received});
  }

  // A copy that sends the request alone, and one whose token line comes in
  // two parts, are both shown.
  for (const std::vector<std::string>& parts :
       {std::vector<std::string>{"show\n"}, std::vector<std::string>{"show\nabc", "def\n"}}) {
    tokens.clear();
    const int client = ConnectRaw(socketPath);
    ASSERT_GE(client, 0);
    for (const std::string& part : parts) {
      ASSERT_EQ(send(client, part.data(), part.size(), MSG_NOSIGNAL), ssize_t(part.size()));
      QCoreApplication::processEvents();
    }
    EXPECT_TRUE(ProcessEventsUntil([&] { return !tokens.empty(); }, 5000));
    EXPECT_EQ(tokens, std::vector<std::string>{parts.size() == 1 ? "" : "abcdef"});
    char answer[4] = {};
    EXPECT_EQ(recv(client, answer, 3, 0), 3);
    EXPECT_STREQ(answer, "ok\n");
    close(client);
  }
}

TEST_F(SingleInstanceTest, ADeadCopysSocketDoesNotBlockTheNextStart) {
  LeaveDeadSocket(socketPath);
  SingleInstance next(socketName);
  ASSERT_EQ(next.ClaimOrHandOver(), SingleInstance::Claim::First);
  // It really listens now.
  EXPECT_TRUE(Listens(socketName));
}

// A copy that is stopped accepts nothing: a later start is held first by
// the answer that never comes, and once the backlog is full by connect()
// itself. Either way it gives up and says so, with the process when the
// connection was made.
TEST_F(SingleInstanceTest, ACopyThatDoesNotAnswerIsReportedAndTheStartEnds) {
  for (const bool backlogFull : {false, true}) {
    SCOPED_TRACE(backlogFull ? "backlog full" : "connection waits in the backlog");
    std::filesystem::remove(socketPath);
    const int stopped = RawSocketAt(socketPath, 1);
    std::vector<int> waiting;
    if (backlogFull) {
      for (int fd; waiting.size() < 64 && (fd = ConnectRaw(socketPath)) >= 0;)
        waiting.push_back(fd);
      ASSERT_LT(waiting.size(), 64u);
    }
    SingleInstance later(socketName);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(later.ClaimOrHandOver(), SingleInstance::Claim::NotResponding);
    // Bounded, not hung (a generous bound: the wait is two seconds).
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    EXPECT_TRUE(later.NotRespondingMessage().contains("already running but does not respond"));
    if (!backlogFull) {
      EXPECT_EQ(later.runningProcess(), getpid());
      EXPECT_TRUE(later.NotRespondingMessage().contains(QString("(process %1)").arg(getpid())));
    }
    // The stopped copy's socket is left alone.
    EXPECT_TRUE(QFile::exists(socketName));
    for (const int fd : waiting) close(fd);
    close(stopped);
  }
}

TEST_F(SingleInstanceTest, ASocketOfAnotherUserIsNeverAskedAndIsReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's socket";
  for (const bool byFileOwner : {true, false}) {
    SCOPED_TRACE(byFileOwner ? "the file belongs to another user"
                             : "the listener runs as another user");
    std::filesystem::remove(socketPath);
    int planted;
    if (byFileOwner) {
      planted = RawSocketAt(socketPath, 4);
      ASSERT_EQ(chown(socketPath.c_str(), kNobody, kNobody), 0);
    } else {
      // The kernel records the listener's credentials at listen().
      planted = RawSocketAt(socketPath, -1);
      ASSERT_EQ(seteuid(kNobody), 0);
      const int listened = listen(planted, 4);
      ASSERT_EQ(seteuid(0), 0);
      ASSERT_EQ(listened, 0);
    }
    {
      SingleInstance next(socketName);
      EXPECT_EQ(next.ClaimOrHandOver(), SingleInstance::Claim::First);
      struct stat status {};
      ASSERT_EQ(stat(socketPath.c_str(), &status), 0);
      EXPECT_EQ(status.st_uid, geteuid());
      EXPECT_TRUE(Listens(socketName));
    }
    // Nothing was sent to the planted listener.
    const int asked = accept4(planted, nullptr, nullptr, SOCK_NONBLOCK);
    if (asked >= 0) {
      char byte;
      EXPECT_LE(recv(asked, &byte, 1, MSG_DONTWAIT), 0);
      close(asked);
    }
    close(planted);
  }
}

TEST_F(SingleInstanceTest, TheListenerHearsOnlyItsOwnUser) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  SingleInstance first(socketName);
  int showRequests = 0;
  first.setOnShowRequest([&](const std::string&) { ++showRequests; });
  ASSERT_EQ(first.ClaimOrHandOver(), SingleInstance::Claim::First);
  // Let the other user reach the socket at all.
  ASSERT_EQ(chmod(runtime.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(socketPath.c_str(), 0666), 0);
  ASSERT_EQ(seteuid(kNobody), 0);
  const int stranger = ConnectRaw(socketPath);
  ASSERT_EQ(seteuid(0), 0);
  ASSERT_GE(stranger, 0);
  ASSERT_EQ(send(stranger, "show\n", 5, MSG_NOSIGNAL), 5);
  EXPECT_TRUE(ProcessEventsUntil([&] { return ClosedByPeer(stranger); }));
  EXPECT_EQ(showRequests, 0);
  close(stranger);
}

TEST_F(SingleInstanceTest, ConnectionsOverTheCapAndIdleOnesAreClosed) {
  SingleInstance first(socketName);
  ASSERT_EQ(first.ClaimOrHandOver(), SingleInstance::Claim::First);
  const std::size_t cap = SingleInstance::kMaxConnections;
  std::vector<int> clients;
  for (std::size_t i = 0; i < cap + 4; ++i) {
    // Accepted as they come, so the backlog never fills.
    const int fd = ConnectRaw(socketPath);
    ASSERT_GE(fd, 0);
    clients.push_back(fd);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return first.openConnections() == std::min(i + 1, cap) || ClosedByPeer(fd); }));
  }
  EXPECT_EQ(first.openConnections(), cap);
  for (std::size_t i = cap; i < clients.size(); ++i)
    EXPECT_TRUE(ProcessEventsUntil([&] { return ClosedByPeer(clients[i]); })) << i;
  // The ones that never send a whole request are let go.
  EXPECT_TRUE(ProcessEventsUntil([&] { return first.openConnections() == 0; }, 20000));
  for (const int fd : clients) {
    EXPECT_TRUE(ClosedByPeer(fd));
    close(fd);
  }
  EXPECT_TRUE(Listens(socketName));
}

// With every descriptor taken the listener cannot accept; it waits, and the
// connection that waited is served once descriptors are free again.
TEST_F(SingleInstanceTest, TheListenerOutlastsRunningOutOfDescriptors) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers' own checks open descriptors (their memory probe is a
  // pipe) and count every failure to as an error of the program.
  GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
  SingleInstance first(socketName);
  int showRequests = 0;
  first.setOnShowRequest([&](const std::string&) { ++showRequests; });
  ASSERT_EQ(first.ClaimOrHandOver(), SingleInstance::Claim::First);
  const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  ASSERT_GE(client, 0);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int lowestFree = fcntl(client, F_DUPFD_CLOEXEC, 0);
  close(lowestFree);
  rlimit low = saved;
  low.rlim_cur = static_cast<rlim_t>(lowestFree) + 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> fillers;
  for (int fd; (fd = fcntl(client, F_DUPFD_CLOEXEC, 0)) >= 0;) fillers.push_back(fd);
  ASSERT_EQ(errno, EMFILE);

  const sockaddr_un address = Address(socketPath);
  ASSERT_EQ(connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(send(client, "show\n", 5, MSG_NOSIGNAL), 5);
  // The listener is woken, cannot accept, and rests.
  {
    QEventLoop resting;
    QTimer::singleShot(300, &resting, &QEventLoop::quit);
    resting.exec();
  }
  EXPECT_EQ(showRequests, 0);

  for (const int fd : fillers) close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  std::string answer;
  EXPECT_TRUE(ProcessEventsUntil([&] {
    char buffer[8];
    const ssize_t n = recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) answer.append(buffer, static_cast<std::size_t>(n));
    return answer.find('\n') != std::string::npos;
  }));
  EXPECT_EQ(answer, "ok\n");
  EXPECT_EQ(showRequests, 1);
  close(client);
}

TEST_F(SingleInstanceTest, OnlyTheUserMayConnectAndTheSocketGoesWithTheCopy) {
  {
    SingleInstance first(socketName);
    ASSERT_EQ(first.ClaimOrHandOver(), SingleInstance::Claim::First);
    struct stat status {};
    ASSERT_EQ(stat(socketPath.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 077, 0u);
  }
  EXPECT_FALSE(QFile::exists(socketName));

  // A newer copy's socket at the name stays when the older copy ends.
  auto older = std::make_unique<SingleInstance>(socketName);
  ASSERT_EQ(older->ClaimOrHandOver(), SingleInstance::Claim::First);
  std::filesystem::remove(socketPath);
  const int newer = RawSocketAt(socketPath, 4);
  older.reset();
  EXPECT_TRUE(QFile::exists(socketName));
  close(newer);
}

TEST_F(SingleInstanceTest, TheSocketLivesInAFolderOfTheUsersOwn) {
  TempDir temporary;
  ScopedEnvVar tmpdir("TMPDIR", temporary.path().string());
  const QString fallback =
      QString::fromStdString(
          (temporary.path() / ("kalimo-" + std::to_string(geteuid()))).string()) +
      "/";
  {
    ScopedEnvVar runtimeDir("XDG_RUNTIME_DIR", runtime.path().string());
    const QString name = SingleInstance::SocketNameForThisDisplay();
    EXPECT_TRUE(name.startsWith(QString::fromStdString(runtime.path().string()) + "/"))
        << name.toStdString();
    EXPECT_TRUE(name.contains(QString("-%1-").arg(getuid())));
    EXPECT_TRUE(name.contains("offscreen"));
  }
  // Unset, open to others, or too long for a socket's name: the private
  // folder in the temporary one, made for this user only.
  ASSERT_EQ(chmod(runtime.path().c_str(), 0755), 0);
  const std::string tooLong = (runtime.path() / std::string(120, 'x')).string();
  for (const std::optional<std::string>& value :
       {std::optional<std::string>(), std::optional(runtime.path().string()),
        std::optional(tooLong)}) {
    if (value == tooLong) {
      ASSERT_EQ(chmod(runtime.path().c_str(), 0700), 0);
      std::filesystem::create_directory(tooLong);
      chmod(tooLong.c_str(), 0700);
    }
    SCOPED_TRACE(value.value_or("unset"));
    ScopedEnvVar runtimeDir("XDG_RUNTIME_DIR", value);
    EXPECT_TRUE(SingleInstance::SocketNameForThisDisplay().startsWith(fallback));
    struct stat status {};
    ASSERT_EQ(lstat(fallback.chopped(1).toStdString().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
  }
  // A fallback folder others may enter is not used: no check at all then.
  ASSERT_EQ(chmod(fallback.chopped(1).toStdString().c_str(), 0755), 0);
  ScopedEnvVar noRuntimeDir("XDG_RUNTIME_DIR", std::nullopt);
  const QString none = SingleInstance::SocketNameForThisDisplay();
  EXPECT_TRUE(none.isEmpty()) << none.toStdString();
  SingleInstance unchecked(none);
  EXPECT_EQ(unchecked.ClaimOrHandOver(), SingleInstance::Claim::First);
}

TEST(BringToFrontTest, AWindowTheSystemMinimisedComesBackAsItWas) {
  // The window system reports a minimised window as minimised alone: the
  // state before is what the window remembered.
  for (const Qt::WindowStates before :
       {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
    QWidget window;
    KeepStateBeforeMinimising(&window);
    window.setGeometry(100, 100, 300, 200);
    window.setWindowState(before);
    window.show();
    const QRect normal = window.normalGeometry();
    window.setWindowState(Qt::WindowMinimized);
    BringToFront(&window, "launch-token_TIME1");
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(window.windowState() & Qt::WindowMaximized, before & Qt::WindowMaximized);
    EXPECT_EQ(window.normalGeometry(), normal);
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
  }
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
