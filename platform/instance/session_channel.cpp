#include "platform/instance/session_channel.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tessaly {
namespace {

// sockaddr_un holds 108 bytes with the terminating NUL; a session name
// beyond this is shortened so the path always fits.
constexpr size_t kSocketPathLimit = 107;
constexpr size_t kLongestSessionName = 40;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool SafeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

std::string Sanitised(const std::string& text) {
  std::string out;
  for (char c : text) out += SafeChar(c) ? c : '_';
  return out;
}

// FNV-1a: a short, stable stand-in for a name too long for a socket path.
std::string Hashed(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "h%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

// ":1.0" and ":1" name one display; "host:10.0" keeps its host.
std::string WithoutScreen(const std::string& display) {
  const size_t colon = display.rfind(':');
  if (colon == std::string::npos) return display;
  const size_t dot = display.find('.', colon);
  return dot == std::string::npos ? display : display.substr(0, dot);
}

std::string Folder(const SessionIdentity& session) {
  std::string folder = session.runtimeFolder.empty() ? session.fallbackFolder : session.runtimeFolder;
  if (folder.empty()) folder = "/tmp";
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

SessionIdentity CurrentSession() {
  SessionIdentity session;
  session.waylandDisplay = Env("WAYLAND_DISPLAY");
  session.x11Display = Env("DISPLAY");
  session.runtimeFolder = Env("XDG_RUNTIME_DIR");
  session.fallbackFolder = Env("TMPDIR").empty() ? "/tmp" : Env("TMPDIR");
  session.userId = static_cast<unsigned long>(getuid());
  return session;
}

std::string SessionName(const SessionIdentity& session) {
  std::string raw;
  if (!session.waylandDisplay.empty()) {
    raw = "wayland-" + session.waylandDisplay;
    // "wayland-0" is already its own name.
    if (session.waylandDisplay.rfind("wayland-", 0) == 0) raw = session.waylandDisplay;
  } else if (!session.x11Display.empty()) {
    raw = "x11-" + WithoutScreen(session.x11Display);
  } else {
    raw = "none";
  }
  std::string name = Sanitised(raw);
  return name.size() > kLongestSessionName ? Hashed(raw) : name;
}

InstanceChannel ChannelFor(const std::string& appName, const SessionIdentity& session) {
  std::string folder = Folder(session);
  std::string name = Sanitised(appName);
  // In a shared folder the name must tell the users apart; the runtime
  // folder is the user's own.
  if (session.runtimeFolder.empty()) name += "-" + std::to_string(session.userId);
  name += "-" + SessionName(session);
  std::string socketPath = folder + "/" + name;
  if (socketPath.size() + 5 > kSocketPathLimit) socketPath = folder + "/" + Hashed(name);
  return InstanceChannel{socketPath, socketPath + ".lock"};
}

}  // namespace tessaly
