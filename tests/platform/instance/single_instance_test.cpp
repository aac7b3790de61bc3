/*
 * Checks that the first start of a program in a session claims a channel, and that later starts in
 * that session pass it their command line and activation token. The instances of a test all live
 * in one process, so a hand-over is checked only after RunEventsFor has let the first one's
 * callback run. The channel is a socket path with a lock path beside it, both derived from the
 * application name and the session. The table at the end fixes that derivation without opening a
 * channel.
 */
#include "platform/instance/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <filesystem>
#include <unistd.h>

#include "tests/platform/support/qt_app.h"

namespace tessaly::test {
namespace {

// A channel of its own per test run, so parallel runs never meet.
std::string TestApp(const char* suffix) {
  // The suffix keeps the tests of one process apart, the process id keeps processes apart.
  return std::string("tessaly-test-") + suffix + "-" + std::to_string(getpid());
}

// A session of display `display` with its runtime folder in the build tree.
SessionIdentity Session(const std::string& display) {
  SessionIdentity session;
  session.x11Display = display;
  const char* scratch = std::getenv("TESSALY_TEST_TMP");
  session.runtimeFolder = std::string(scratch ? scratch : "/tmp") + "/runtime-" + std::to_string(getpid());
  // The folder must exist before a claim puts its socket there; one left by an earlier call is
  // simply kept.
  std::filesystem::create_directories(session.runtimeFolder);
  session.fallbackFolder = "/tmp";
  session.userId = getuid();
  return session;
}

void RunEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(SingleInstanceTest, SecondStartHandsItsCommandLineAndTokenToTheFirst) {
  EnsureQtApp();
  // Declared before the instance whose callback refers to it, so it is destroyed after that
  // instance.
  std::vector<HandOver> received;
  SingleInstance first(TestApp("handover"), Session(":7"));
  ASSERT_EQ(first.Claim({}, [&](const HandOver& h) { received.push_back(h); }), InstanceRole::First);
  SingleInstance second(TestApp("handover"), Session(":7"));
  EXPECT_EQ(second.Claim({"/forms/invoice.tsm", "launcher-42_TIME1234"}, nullptr), InstanceRole::Second);
  RunEventsFor(50);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].commandLine, "/forms/invoice.tsm");
  EXPECT_EQ(received[0].activationToken, "launcher-42_TIME1234");
  SingleInstance third(TestApp("handover"), Session(":7"));
  // A start with nothing to pass still reaches the first one, as a hand-over with two empty
  // strings.
  EXPECT_EQ(third.Claim({}, nullptr), InstanceRole::Second);
  RunEventsFor(50);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].commandLine, "");
  EXPECT_EQ(received[1].activationToken, "");
}

TEST(SingleInstanceTest, AfterTheFirstEndsTheNextStartIsFirstAgain) {
  EnsureQtApp();
  {
    SingleInstance first(TestApp("restart"), Session(":7"));
    ASSERT_EQ(first.Claim({}, nullptr), InstanceRole::First);
  }
  // The block above has destroyed the first instance, and that alone must free the channel for
  // this claim.
  SingleInstance again(TestApp("restart"), Session(":7"));
  EXPECT_EQ(again.Claim({}, nullptr), InstanceRole::First);
}

TEST(SingleInstanceTest, OversizedCommandLineIsRefusedAndTheFirstKeepsListening) {
  EnsureQtApp();
  std::vector<std::string> received;
  SingleInstance first(TestApp("oversized"), Session(":7"));
  ASSERT_EQ(first.Claim({}, [&](const HandOver& h) { received.push_back(h.commandLine); }), InstanceRole::First);
  SingleInstance second(TestApp("oversized"), Session(":7"));
  // One character over the limit, the smallest length that must be refused.
  std::string huge(SingleInstance::kMaxCommandLine + 1, 'x');
  // The role stays Second although the text is refused: a failed hand-over does not turn this
  // start into another first one.
  EXPECT_EQ(second.Claim({huge, ""}, nullptr, 300), InstanceRole::Second);
  RunEventsFor(50);
  EXPECT_TRUE(received.empty());
  SingleInstance third(TestApp("oversized"), Session(":7"));
  EXPECT_EQ(third.Claim({"ok.tsm", ""}, nullptr), InstanceRole::Second);
  RunEventsFor(50);
  EXPECT_EQ(received, (std::vector<std::string>{"ok.tsm"}));
}

// A start on another display is another session: it runs a copy of its own
// instead of handing its file to a window shown elsewhere.
TEST(SingleInstanceTest, EachDisplayHasItsOwnCopy) {
  EnsureQtApp();
  int handedOver = 0;
  SingleInstance onFirstDisplay(TestApp("sessions"), Session(":13"));
  ASSERT_EQ(onFirstDisplay.Claim({}, [&](const HandOver&) { ++handedOver; }), InstanceRole::First);
  SingleInstance onSecondDisplay(TestApp("sessions"), Session(":23"));
  EXPECT_EQ(onSecondDisplay.Claim({"form.tsm", ""}, nullptr), InstanceRole::First);
  // The screen number after the dot is not part of the session, so :13.0 meets the holder of :13,
  // while :23 above became a first instance itself. That leaves exactly one hand-over.
  SingleInstance sameDisplayAgain(TestApp("sessions"), Session(":13.0"));
  EXPECT_EQ(sameDisplayAgain.Claim({"form.tsm", ""}, nullptr), InstanceRole::Second);
  RunEventsFor(50);
  EXPECT_EQ(handedOver, 1);
}

TEST(SingleInstanceTest, TheChannelIsReachableByTheUserAlone) {
  EnsureQtApp();
  SingleInstance first(TestApp("private"), Session(":7"));
  ASSERT_EQ(first.Claim({}, nullptr), InstanceRole::First);
  const QFileInfo socket(QString::fromStdString(first.channel().socketPath));
  ASSERT_TRUE(socket.exists());
  EXPECT_EQ(socket.ownerId(), getuid());
  const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                      QFile::WriteOther | QFile::ExeOther;
  // The mask holds the group and other bits only, so an empty result means that nobody but the
  // owner has any access.
  EXPECT_EQ(socket.permissions() & others, QFile::Permissions());
}

// One row of the naming table: the session to look up and the full socket path expected for it.
// The name becomes part of the test's name, so it must be unique and free of punctuation.
struct ChannelCase {
  const char* name;
  SessionIdentity session;
  const char* socketPath;
};

class SessionChannelTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(SessionChannelTest, ChannelOfTheSession) {
  EXPECT_EQ(ChannelFor("tessaly", GetParam().session).socketPath, GetParam().socketPath);
  EXPECT_EQ(ChannelFor("tessaly", GetParam().session).lockPath, std::string(GetParam().socketPath) + ".lock");
}

// The session strings are the Wayland display, the X11 display, the runtime folder and the
// fallback folder. Wayland wins if both displays are set. An X11 name loses its screen number, and
// colons and slashes turn into underscores: localhost:10.0 gives x11-localhost_10. A trailing
// slash on the folder is not doubled. In the fallback folder, which users share, the user id joins
// the name.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionChannelTest,
    ::testing::Values(
        ChannelCase{"X11InTheRuntimeFolder", {"", ":1", "/run/user/1000", "/tmp", 1000}, "/run/user/1000/tessaly-x11-_1"},
        ChannelCase{"ScreenNumberIsTheSameSession", {"", ":1.0", "/run/user/1000/", "/tmp", 1000},
                    "/run/user/1000/tessaly-x11-_1"},
        ChannelCase{"RemoteDisplayKeepsItsHost", {"", "localhost:10.0", "/run/user/1000", "/tmp", 1000},
                    "/run/user/1000/tessaly-x11-localhost_10"},
        ChannelCase{"WaylandSocketWins", {"wayland-0", ":0", "/run/user/1000", "/tmp", 1000},
                    "/run/user/1000/tessaly-wayland-0"},
        ChannelCase{"WaylandSocketByPath", {"/run/user/1000/wayland-1", "", "/run/user/1000", "/tmp", 1000},
                    "/run/user/1000/tessaly-wayland-_run_user_1000_wayland-1"},
        ChannelCase{"NoRuntimeFolderNamesTheUser", {"", ":2", "", "/tmp", 1000}, "/tmp/tessaly-1000-x11-_2"},
        ChannelCase{"NoDisplay", {"", "", "/run/user/7", "/tmp", 7}, "/run/user/7/tessaly-none"}),
    [](const ::testing::TestParamInfo<ChannelCase>& info) { return std::string(info.param.name); });

TEST(SessionChannel, ALongSessionNameStillFitsASocketPath) {
  SessionIdentity session{"", std::string(300, 'd'), "/run/user/1000", "/tmp", 1000};
  const std::string path = ChannelFor("tessaly", session).socketPath;
  // A Linux socket address holds 108 bytes of path, so a 300-character display name cannot be used
  // whole.
  EXPECT_LT(path.size(), 100u);
  EXPECT_EQ(path.rfind("/run/user/1000/", 0), 0u);
  SessionIdentity other = session;
  // Differs from the first name only in its last character. Cutting both names short would make
  // them equal, so the shortened path has to depend on the whole name.
  other.x11Display = std::string(299, 'd') + "e";
  EXPECT_NE(ChannelFor("tessaly", other).socketPath, path);
}

}  // namespace
}  // namespace tessaly::test
