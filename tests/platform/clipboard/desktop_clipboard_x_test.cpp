// The clipboard exchanged with other programs of a real X display: a private
// Xvfb, the program's clipboard layer in a process of its own
// (tests/probes/clipboard_probe) and xclip as the other program. Text goes
// out as Unicode with line feeds and comes in through the code page with
// CR LF; a text the code page cannot hold is refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace tessaly {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXclip = "/usr/bin/xclip";

struct Child {
  pid_t pid = -1;
  int out = -1;  // its standard output, -1 when not kept
};

// Starts `argv` with `env` added to the environment; its standard input
// reads `input`, its standard output comes back through Child::out.
Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& input = "") {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (!input.empty()) (void)!write(in[1], input.data(), input.size());
  close(in[1]);
  return Child{pid, out[0]};
}

// Reads `child`'s output until it closes it or `stop` is seen, for at most `seconds`.
std::string ReadOutput(Child& child, int seconds, const std::string& stop = "") {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{child.out, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, size_t(n));
    if (!stop.empty() && text.find(stop) != std::string::npos) break;
  }
  return text;
}

int Wait(Child& child, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
      child.pid = -1;
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

void Stop(Child& child) {
  if (child.pid > 0) {
    kill(child.pid, SIGTERM);
    if (Wait(child, 5) == -1) {
      kill(child.pid, SIGKILL);
      Wait(child, 5);
    }
  }
  if (child.out >= 0) close(child.out);
  child = Child{};
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

class DesktopClipboardX : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(access(kXvfb, X_OK), 0) << "Xvfb is missing (scripts/install-deps installs it)";
    ASSERT_EQ(access(kXclip, X_OK), 0) << "xclip is missing (scripts/install-deps installs it)";
    // Xvfb picks a free display and writes its number to the descriptor given.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    server_.pid = fork();
    if (server_.pid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    server_.out = fds[0];
    const std::string number = ReadOutput(server_, 20, "\n");
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = "DISPLAY=:" + number.substr(0, number.find('\n'));
  }
  void TearDown() override { Stop(server_); }

  std::vector<std::string> Env() const { return {display_, "QT_QPA_PLATFORM=xcb"}; }

  // The probe copies `bytes`; xclip reads the clipboard while the probe serves it.
  std::string CopyOutAndReadWithXclip(const std::string& bytes) {
    Child probe = Spawn({TESSALY_CLIPBOARD_PROBE, "copy", Hex(bytes)}, Env());
    const std::string ready = ReadOutput(probe, 20, "ready");
    EXPECT_NE(ready.find("ready"), std::string::npos);
    const std::string text = ReadWithXclip();
    Stop(probe);
    return text;
  }

  std::string ReadWithXclip() {
    Child reader = Spawn({kXclip, "-selection", "clipboard", "-o"}, Env());
    const std::string text = ReadOutput(reader, 20);
    Wait(reader, 10);
    Stop(reader);
    return text;
  }

  // Until the clipboard's owner (a process just started) serves `utf8`.
  void WaitUntilClipboardHolds(const std::string& utf8) {
    for (int attempt = 0; attempt < 100 && ReadWithXclip() != utf8; ++attempt)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  // xclip offers `utf8` (serving it until stopped); the probe pastes it.
  std::string PasteInFromXclip(const std::string& utf8) {
    Child writer = Spawn({kXclip, "-selection", "clipboard", "-i"}, Env(), utf8);
    WaitUntilClipboardHolds(utf8);
    Child probe = Spawn({TESSALY_CLIPBOARD_PROBE, "paste"}, Env());
    const std::string printed = ReadOutput(probe, 20);
    Wait(probe, 10);
    Stop(probe);
    Stop(writer);
    return printed.substr(0, printed.find('\n'));
  }

  Child server_;
  std::string display_;
};

TEST_F(DesktopClipboardX, TextCopiedHereIsReadByAnotherProgramAsUnicodeWithLineFeeds) {
  EXPECT_EQ(CopyOutAndReadWithXclip("alpha\tbeta\tgamma"), "alpha\tbeta\tgamma");
  EXPECT_EQ(CopyOutAndReadWithXclip("caf\xe9\r\nna\xefve"), "caf\xc3\xa9\nna\xc3\xafve");
}

TEST_F(DesktopClipboardX, TextFromAnotherProgramComesInThroughTheCodePageWithCrLf) {
  EXPECT_EQ(PasteInFromXclip("x\ty\nz\n"), Hex("x\ty\r\nz\r\n"));
  EXPECT_EQ(PasteInFromXclip("caf\xc3\xa9"), Hex("caf\xe9"));
}

TEST_F(DesktopClipboardX, TextTheCodePageCannotHoldIsRefusedNotGarbled) {
  EXPECT_EQ(PasteInFromXclip("\xe4\xb8\xad\xe6\x96\x87"), "refused");
}

}  // namespace
}  // namespace tessaly
