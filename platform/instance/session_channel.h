// Where the single-instance channel of a program lives: one per user and
// desktop session, so a copy started on another display or in another
// session never hands its file to a window the user cannot see there.
//
// Contract:
// - The session is the Wayland socket when WAYLAND_DISPLAY is set (an X
//   client in a Wayland session shares it), else the X display (DISPLAY,
//   without its screen number: ":1" and ":1.0" are one session), else none.
// - The channel is a socket path. With a runtime folder ($XDG_RUNTIME_DIR:
//   the session's own, private to the user) it lies there; without one it
//   lies in `fallbackFolder` and its name carries the user id. Names are
//   made of letters, digits, '-', '_' and '.', and the path stays within a
//   socket path's limit (a long session name is shortened to a hash).
// - The lock file that serialises claims sits beside the socket.
// Pure: reads nothing but its argument.
#pragma once

#include <string>

namespace tessaly {

struct SessionIdentity {
  std::string waylandDisplay;  // $WAYLAND_DISPLAY, "" when unset
  std::string x11Display;      // $DISPLAY, "" when unset
  std::string runtimeFolder;   // $XDG_RUNTIME_DIR, "" when unset
  std::string fallbackFolder;  // the temporary folder, used without a runtime folder
  unsigned long userId = 0;
};

// The identity of the session this process runs in (the environment, the
// temporary folder, getuid()).
SessionIdentity CurrentSession();

// The session's name: "wayland-0", "x11-:1", "none"; made safe for a file name.
std::string SessionName(const SessionIdentity& session);

struct InstanceChannel {
  std::string socketPath;
  std::string lockPath;
};

InstanceChannel ChannelFor(const std::string& appName, const SessionIdentity& session);

}  // namespace tessaly
