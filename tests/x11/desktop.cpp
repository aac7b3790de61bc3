/*
 * Runs the program under test on a private X display. XDesktop starts the X server and a window
 * manager and questions the display through command line tools, ScratchHome holds the files and
 * settings of one test, and StartProgram joins the two into a ChildProcess. The server has to be
 * up before the window manager or the program starts, because both get its display name in their
 * environment. Each ChildProcess owns its process and stops it when destroyed, and waiting is done
 * by polling up to a time limit.
 */
#include "tests/x11/desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace tessaly::test {
namespace {

namespace fs = std::filesystem;

std::string ScratchRoot() {
  const char* tmp = std::getenv("TESSALY_TEST_TMP");
  return tmp != nullptr ? tmp : "/tmp";
}

// This process's environment with `changes` applied (an empty value unsets).
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> out;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string key = entry.substr(0, entry.find('='));
    // A changed key is dropped here and added again below, so the child does not see the same name
    // twice with two values.
    if (changes.count(key) == 0) out.push_back(entry);
  }
  for (const auto& [key, value] : changes) {
    if (!value.empty()) out.push_back(key + "=" + value);
  }
  return out;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Without a newline, find gives npos and substr takes the whole text. For a search that lists
// several windows this keeps the first.
std::string FirstLine(const std::string& text) { return Trimmed(text.substr(0, text.find('\n'))); }

}  // namespace

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The argument and environment arrays are built before the fork, which leaves the child little to
// do before it runs the program. Their pointers refer to strings in argv and env, which must not
// change until then. Both arrays need the closing null pointer.
ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment, const std::string& outputFile) {
  std::vector<std::string> env = MergedEnvironment(environment);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    const int out = open(outputFile.empty() ? "/dev/null" : outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
      // Both streams share one open file and so one position, which keeps their output from
      // overwriting each other.
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      close(out);
    }
    execvpe(args[0], args.data(), envp.data());
    // Reached only if the program could not be started. _exit skips the parent's exit handlers and
    // buffered output, which the child has copies of; 127 is the shell's code for a command not
    // found.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() { Stop(); }

ChildProcess::ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far has to end first, since its pid is about to be overwritten. The source
    // then gives up its pid, so its destructor does not stop the process that has just moved.
    Stop();
    pid_ = other.pid_;
    exitCode_ = other.exitCode_;
    ended_ = other.ended_;
    other.pid_ = -1;
    other.ended_ = true;
  }
  return *this;
}

// WaitForExit must run first, because it sets ended_. Its -1 can also mean death by a signal, and
// ended_ tells that apart from a child still running.
bool ChildProcess::Running() { return WaitForExit(0) == -1 && !ended_; }

// Returns the exit code, or -1 when there is no child, when time runs out, or when a signal ended
// the child. The loop body runs before the time is checked, so ms = 0 still makes one check.
int ChildProcess::WaitForExit(int ms) {
  if (pid_ <= 0) return -1;
  // A child can be collected only once, so later calls answer from the stored code.
  if (ended_) return exitCode_;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return exitCode_;
    }
    if (ms > 0) SleepMs(10);
  } while (std::chrono::steady_clock::now() < until);
  return -1;
}

void ChildProcess::Stop() {
  if (pid_ <= 0 || ended_) return;
  kill(pid_, SIGTERM);
  // A child ended by SIGTERM also gives -1, so ended_ decides whether SIGKILL is still needed.
  if (WaitForExit(3000) == -1 && !ended_) {
    kill(pid_, SIGKILL);
    WaitForExit(3000);
  }
  ended_ = true;
}

XDesktop::XDesktop(const std::string& screen) {
  int ready[2];
  if (pipe(ready) != 0) return;
  // Xvfb picks a free display and names it on the pipe once it listens.
  server_ = ChildProcess({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten",
                          "tcp", "-noreset"},
                         {}, "");
  // With the parent's write end closed, the read below sees end of file if the server exits
  // without naming a display.
  close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  // Reads a byte at a time up to the newline. The 15 seconds apply to each wait, not to the whole
  // number.
  while (poll(&wait, 1, 15000) > 0) {
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (!number.empty()) display_ = ":" + number;
}

XDesktop::~XDesktop() {
  // The window manager is a client of the server, so it goes first, while its display still
  // exists.
  windowManager_.Stop();
  server_.Stop();
}

bool XDesktop::StartWindowManager() {
  windowManager_ = ChildProcess({"openbox", "--sm-disable"}, {{"DISPLAY", display_}}, "");
  // A window manager announces itself with this property on the root window. Starting the process
  // is not enough, as windows opened earlier would not be managed yet. The pauses alone add up to
  // 10 seconds.
  for (int i = 0; i < 500; ++i) {
    if (Tool("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) return true;
    SleepMs(20);
  }
  return false;
}

// The text is run by the shell, so callers must quote their arguments. Error output is dropped, so
// a tool that fails without printing a result gives an empty string.
std::string XDesktop::Tool(const std::string& arguments) const {
  const std::string command = "DISPLAY=" + display_ + " " + arguments + " 2>/dev/null";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// Returns the first visible window whose name matches, or an empty string when time runs out. The
// pattern is a regular expression and sits between single quotes, so it must not contain one.
std::string XDesktop::WaitForWindow(const std::string& pattern, int ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    const std::string found = FirstLine(Tool("xdotool search --onlyvisible --name '" + pattern + "'"));
    if (!found.empty()) return found;
    SleepMs(50);
  } while (std::chrono::steady_clock::now() < until);
  return "";
}

bool XDesktop::WindowGone(const std::string& pattern, int ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    if (FirstLine(Tool("xdotool search --onlyvisible --name '" + pattern + "'")).empty()) return true;
    SleepMs(50);
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

std::string XDesktop::ActiveWindow() const { return FirstLine(Tool("xdotool getactivewindow")); }
// With -f xdotool reports the window that really has the focus; without it, it may give a parent
// window instead.
std::string XDesktop::FocusWindow() const { return FirstLine(Tool("xdotool getwindowfocus -f")); }
std::string XDesktop::WindowName(const std::string& window) const {
  return FirstLine(Tool("xdotool getwindowname " + window));
}

// The process id in the path keeps test processes that run side by side apart. Leftovers under the
// same name are removed first, so each test starts from empty folders.
ScratchHome::ScratchHome(const std::string& name)
    : path_(ScratchRoot() + "/x11-" + name + "-" + std::to_string(getpid())) {
  fs::remove_all(path_);
  fs::create_directories(path_ + "/config");
  fs::create_directories(path_ + "/data");
  fs::create_directories(path_ + "/run");
  // The XDG rules want the runtime folder open to its owner only, and create_directories follows
  // the umask, which usually allows more.
  chmod((path_ + "/run").c_str(), 0700);
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before a program can read it.
  std::ofstream(path_ + "/win.ini") << "[Tessaly]\nShowLogo=0\n";
}

ScratchHome::~ScratchHome() {
  std::error_code error;
  // The overload with an error code does not throw on a failed removal, which in a destructor
  // would end the test process.
  fs::remove_all(path_, error);
}

// An empty value here means that the variable is removed, as MergedEnvironment leaves it out.
std::map<std::string, std::string> ScratchHome::Environment(const std::string& display) const {
  return {{"DISPLAY", display},
          {"HOME", path_},
          {"XDG_CONFIG_HOME", path_ + "/config"},
          {"XDG_DATA_HOME", path_ + "/data"},
          {"XDG_RUNTIME_DIR", path_ + "/run"},
          {"TESSALY_WIN_INI", path_ + "/win.ini"},
          // The real X server, nothing else.
          {"QT_QPA_PLATFORM", ""},
          {"WAYLAND_DISPLAY", ""},
          {"QT_SCALE_FACTOR", ""},
          {"DESKTOP_STARTUP_ID", ""},
          {"XDG_ACTIVATION_TOKEN", ""}};
}

// Gives the test its own copy of both sample files, side by side in a folder called name, so that
// changes do not reach the source tree. Copying again under the same name overwrites the earlier
// pair.
std::string ScratchHome::CopySample(const std::string& name) const {
  const fs::path samples = fs::path(TESSALY_SOURCE_DIR) / "resources/samples";
  const fs::path folder = fs::path(path_) / name;
  fs::create_directories(folder);
  fs::copy_file(samples / "sample.TSM", folder / "sample.TSM", fs::copy_options::overwrite_existing);
  fs::copy_file(samples / "sample.FIM", folder / "sample.FIM", fs::copy_options::overwrite_existing);
  return (folder / "sample.TSM").string();
}

// TESSALY_PROGRAM names another build of the program to try.
std::string ProgramPath() {
  const char* other = std::getenv("TESSALY_PROGRAM");
  // A variable that is set but empty counts as not set.
  return other != nullptr && *other != '\0' ? other : TESSALY_PROGRAM_PATH;
}

ChildProcess StartProgram(const ScratchHome& home, const std::string& display,
                          const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& extraEnvironment) {
  std::vector<std::string> argv{ProgramPath()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::map<std::string, std::string> env = home.Environment(display);
  // Applied after the home's own settings, so a test can replace one of them or unset it with an
  // empty value.
  for (const auto& [key, value] : extraEnvironment) env[key] = value;
  static int started = 0;
  // The counter gives each start its own log, such as program-1.log, so a restart does not
  // overwrite the output of the run before. The logs lie in the scratch home and go when it is
  // destroyed.
  return ChildProcess(argv, env, home.path() + "/program-" + std::to_string(++started) + ".log");
}

}  // namespace tessaly::test
