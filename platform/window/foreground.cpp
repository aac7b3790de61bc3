// SetForegroundWindow (the desktop's own activation of a top-level window)
// and whether the desktop places windows.
// On X11 it speaks the window manager's protocols (EWMH _NET_ACTIVE_WINDOW,
// the startup-notification messages) over a connection of its own, since
// Qt's activation uses the time of the last event this program saw, which
// focus-stealing prevention refuses once the user has worked elsewhere.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window_qt.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {
namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_window_t RootOf(xcb_connection_t* c) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return screen != nullptr ? screen->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// The launch time a startup-notification id carries ("..._TIME<t>"), 0 when none.
uint32_t LaunchTime(const std::string& startupId) {
  const size_t at = startupId.rfind("_TIME");
  if (at == std::string::npos) return 0;
  return static_cast<uint32_t>(std::strtoul(startupId.c_str() + at + 5, nullptr, 10));
}

// The server's current time: the stamp of a property change on a window of
// our own, which the server reports back.
uint32_t ServerTime(xcb_connection_t* c, xcb_window_t root) {
  const xcb_window_t probe = xcb_generate_id(c);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  xcb_change_property(c, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(c);
  uint32_t time = XCB_CURRENT_TIME;
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const bool property = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
    if (property) time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    std::free(event);
    if (property) break;
  }
  xcb_destroy_window(c, probe);
  return time;
}

bool WindowManagerSupports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
  const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
  if (reply == nullptr) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
  const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
  bool found = false;
  for (int i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  std::free(reply);
  return found;
}

void SendToRoot(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const uint32_t (&data)[5], uint32_t eventMask) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = type;
  std::memcpy(event.data.data32, data, sizeof data);
  xcb_send_event(c, 0, root, eventMask, reinterpret_cast<const char*>(&event));
}

// Ends the launcher's feedback (the busy cursor, the task bar's entry) for
// `startupId`: the "remove" message of the startup-notification protocol,
// in 20-byte pieces.
void EndLaunchFeedback(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, const std::string& startupId) {
  std::string quoted;
  for (char ch : startupId) {
    if (ch == '"' || ch == '\\') quoted += '\\';
    quoted += ch;
  }
  std::string text = "remove: ID=\"" + quoted + "\"";
  text.push_back('\0');
  const xcb_atom_t begin = Atom(c, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = Atom(c, "_NET_STARTUP_INFO");
  for (size_t at = 0; at < text.size(); at += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = window;
    event.type = at == 0 ? begin : more;
    std::memcpy(event.data.data8, text.data() + at, std::min<size_t>(20, text.size() - at));
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
  }
}

// Waits until the server has handled every request sent so far.
void Sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

void SetCardinal(xcb_connection_t* c, xcb_window_t window, const char* name, uint32_t value) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, name), XCB_ATOM_CARDINAL, 32, 1, &value);
}

// The window manager activates the window (and raises it) when it takes
// the request; without one the window is raised and given the keyboard
// directly.
bool ActivateOnX11(QWidget& widget, const std::string& startupId) {
  const char* display = std::getenv("DISPLAY");
  Connection c(xcb_connect(display, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(c.get()) != 0) return false;
  const xcb_window_t root = RootOf(c.get());
  const auto window = static_cast<xcb_window_t>(widget.winId());
  if (root == XCB_WINDOW_NONE || window == XCB_WINDOW_NONE) return false;
  const uint32_t launched = LaunchTime(startupId);
  const uint32_t time = launched != 0 ? launched : ServerTime(c.get(), root);
  if (!startupId.empty()) {
    xcb_change_property(c.get(), XCB_PROP_MODE_REPLACE, window, Atom(c.get(), "_NET_STARTUP_ID"),
                        Atom(c.get(), "UTF8_STRING"), 8, static_cast<uint32_t>(startupId.size()),
                        startupId.data());
  }
  SetCardinal(c.get(), window, "_NET_WM_USER_TIME", time);
  const xcb_atom_t activeWindow = Atom(c.get(), "_NET_ACTIVE_WINDOW");
  if (WindowManagerSupports(c.get(), root, activeWindow)) {
    constexpr uint32_t kFromApplication = 1;
    const uint32_t data[5] = {kFromApplication, time, XCB_WINDOW_NONE, 0, 0};
    SendToRoot(c.get(), root, window, activeWindow, data,
               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
  } else {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(c.get(), XCB_INPUT_FOCUS_PARENT, window, time);
  }
  if (!startupId.empty()) EndLaunchFeedback(c.get(), root, window, startupId);
  Sync(c.get());
  return true;
}

// A window manager announces itself with a window named on the root window
// (_NET_SUPPORTING_WM_CHECK) that names itself the same way.
bool WindowManagerRuns() {
  const char* display = std::getenv("DISPLAY");
  Connection c(xcb_connect(display, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(c.get()) != 0) return false;
  const xcb_atom_t check = Atom(c.get(), "_NET_SUPPORTING_WM_CHECK");
  auto named = [&](xcb_window_t on) -> xcb_window_t {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c.get(), xcb_get_property(c.get(), 0, on, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (reply == nullptr) return XCB_WINDOW_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
    if (xcb_get_property_value_length(reply) == sizeof(xcb_window_t))
      window = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return window;
  };
  const xcb_window_t manager = named(RootOf(c.get()));
  return manager != XCB_WINDOW_NONE && named(manager) == manager;
}

}  // namespace

bool DesktopPlacesWindows() {
  const QString platform = QGuiApplication::platformName();
  if (platform.startsWith(QLatin1String("wayland"))) return true;
  return platform == QLatin1String("xcb") && WindowManagerRuns();
}

void ActivateOnDesktop(QWidget& widget, const std::string& activationToken) {
  if (widget.isMinimized()) widget.showNormal();
  if (!widget.isVisible()) widget.show();
  widget.raise();
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") && ActivateOnX11(widget, activationToken)) return;
  // Qt's Wayland client hands this token to the compositor with the
  // activation request.
  if (platform.startsWith(QLatin1String("wayland")) && !activationToken.empty()) {
    qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(activationToken));
  }
  widget.activateWindow();
}

}  // namespace tessaly
