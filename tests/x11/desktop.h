// The real program on a real X server, driven as a user drives it: a
// private Xvfb on a display of its own (chosen by the server, so parallel
// runs never meet), optionally with a window manager, the program started
// with a scratch home, and xdotool for keys, the pointer and window lookups.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace tessaly::test {

// A child process; stopped (SIGTERM, then SIGKILL) when the object goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
               const std::string& outputFile);
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool Running();
  // Waits up to `ms` for the process to end: its exit code, -1 when it is
  // still running (or was killed).
  int WaitForExit(int ms);
  void Stop();

 private:
  pid_t pid_ = -1;
  int exitCode_ = -1;
  bool ended_ = false;
};

class XDesktop {
 public:
  // `screen` as Xvfb takes it: "1280x1024x24".
  explicit XDesktop(const std::string& screen = "1280x1024x24");
  ~XDesktop();
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  // Starts openbox; true once it has taken the screen.
  bool StartWindowManager();

  // Runs an X tool (xdotool, xprop, xwininfo) on this display; its output.
  std::string Tool(const std::string& arguments) const;
  // The first window whose name matches `pattern` (xdotool's regular
  // expression) that is mapped, within `ms`; "" when none appears.
  std::string WaitForWindow(const std::string& pattern, int ms) const;
  bool WindowGone(const std::string& pattern, int ms) const;
  std::string ActiveWindow() const;  // _NET_ACTIVE_WINDOW, as xdotool reads it
  std::string FocusWindow() const;   // the X input focus
  std::string WindowName(const std::string& window) const;

 private:
  ChildProcess server_;
  ChildProcess windowManager_;
  std::string display_;
};

// A scratch home for the program: settings, data, a private runtime
// folder; removed when it goes.
class ScratchHome {
 public:
  explicit ScratchHome(const std::string& name);
  ~ScratchHome();
  const std::string& path() const { return path_; }
  // The environment the program runs with on `display`.
  std::map<std::string, std::string> Environment(const std::string& display) const;
  // The sample form copied here as `name`.TSM (with its page image); its path.
  std::string CopySample(const std::string& name) const;

 private:
  std::string path_;
};

// The program's executable (this build's, or $TESSALY_PROGRAM), and its run
// on `display` with `arguments`.
std::string ProgramPath();
ChildProcess StartProgram(const ScratchHome& home, const std::string& display,
                          const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& extraEnvironment = {});

void SleepMs(int ms);

}  // namespace tessaly::test
