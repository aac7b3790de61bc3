#include "platform/window/application.h"

#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tessaly {
namespace {

QApplication* application = nullptr;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string& LaunchToken() {
  static std::string token;
  return token;
}

// The window system takes these from the environment for its own first
// window; the program hands them on to a copy already running.
void KeepLaunchToken() {
  const std::string wayland = Env("XDG_ACTIVATION_TOKEN");
  LaunchToken() = !wayland.empty() ? wayland : Env("DESKTOP_STARTUP_ID");
}

std::string& ProgramPath() {
  static std::string path;
  return path;
}

void SayNoDisplay(const std::string& why) {
  std::fprintf(stderr,
               "tessaly: %s; start it in a desktop session, or without one as: xvfb-run %s [FILE]\n",
               why.c_str(), ProgramPath().c_str());
  std::fflush(stderr);
}

bool DisplayNamed() {
  return !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty() || !Env("QT_QPA_PLATFORM").empty();
}

// Qt's messages while the application object is made: kept back, so that a
// platform plugin that cannot reach its display ends the program with our
// one line, not with Qt's warnings and abort; shown as usual otherwise.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> held;
  return held;
}
QtMessageHandler previousHandler = nullptr;

void HoldingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::string display = Env("WAYLAND_DISPLAY").empty() ? Env("DISPLAY") : Env("WAYLAND_DISPLAY");
    SayNoDisplay(display.empty() ? "no window system could be started"
                                 : "cannot reach the display \"" + display + "\"");
    _exit(1);
  }
  Held().push_back(HeldMessage{type, context.category != nullptr ? context.category : "", text});
}

void ReleaseHeldMessages() {
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& m : Held()) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
    if (previousHandler != nullptr) previousHandler(m.type, context, m.text);
    else std::fprintf(stderr, "%s\n", qPrintable(m.text));
  }
  Held().clear();
}

}  // namespace

bool StartWindowSystem(int& argc, char** argv) {
  if (QCoreApplication::instance()) return true;
  ProgramPath() = argc > 0 && argv[0] != nullptr ? argv[0] : "tessaly";
  if (!DisplayNamed()) {
    SayNoDisplay("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    return false;
  }
  KeepLaunchToken();
  previousHandler = qInstallMessageHandler(HoldingHandler);
  application = new QApplication(argc, argv);
  ReleaseHeldMessages();
  return true;
}

void StopWindowSystem() {
  delete application;
  application = nullptr;
}

const std::string& LaunchActivationToken() { return LaunchToken(); }

}  // namespace tessaly
