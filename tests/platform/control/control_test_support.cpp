/*
 * Creates the parent window for control tests and turns the WM_COMMAND messages that the window
 * fixture recorded back into id, control and code. A test makes children with MakeControl, acts on
 * them, then reads Notifications or CodesFrom. The record in `seen` keeps growing, so those
 * answers cover everything since SetUp or the test's last clear.
 */
#include "tests/platform/control/control_test_support.h"

#include "platform/base/param_pointer.h"

namespace tessaly::test {

void ControlTest::SetUp() {
  WindowTest::SetUp();
  ASSERT_TRUE(RegisterControlClasses());
  parent_ = MakeTopLevel(320, 240);
  Pump();
  // Drops whatever creating the parent recorded, so a test starts from an empty record.
  seen.clear();
}

HWND ControlTest::MakeControl(const char* className, DWORD style, int x, int y, int w, int h, int id,
                              const char* text) {
  HWND hwnd = CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                           static_cast<HMENU>(id), 0, nullptr);
  EXPECT_FALSE(IsNull(hwnd)) << className;
  return hwnd;
}

std::vector<Notification> ControlTest::Notifications() const {
  std::vector<Notification> out;
  for (const Seen& s : SeenOf({WM_COMMAND})) {
    if (s.hwnd != parent_) continue;
    // The control's handle is the low word and the code the high word.
    auto packed = static_cast<uint32_t>(s.lParam);
    out.push_back(Notification{s.wParam, static_cast<HWND>(LOWORD(packed)), HIWORD(packed)});
  }
  return out;
}

std::vector<uint16_t> ControlTest::CodesFrom(HWND control) const {
  std::vector<uint16_t> out;
  for (const Notification& n : Notifications()) {
    if (n.control == control) out.push_back(n.code);
  }
  return out;
}

std::string ControlTest::TextOf(HWND hwnd) {
  char buffer[512];
  int length = GetWindowText(hwnd, buffer, sizeof buffer);
  return std::string(buffer, static_cast<size_t>(length));
}

LRESULT ControlTest::SendText(HWND hwnd, UINT message, WPARAM wParam, const char* text) {
  return SendMessage(hwnd, message, wParam, PointerParam(text));
}

}  // namespace tessaly::test
