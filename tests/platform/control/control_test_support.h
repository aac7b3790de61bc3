// A fixture for control tests: a clean window system with the control
// classes registered, a recording parent window, and helpers to read the
// notifications the parent got.
#pragma once

#include <string>
#include <vector>

#include "platform/control/control_messages.h"
#include "platform/control/controls.h"
#include "tests/platform/window/window_test_support.h"

namespace tessaly::test {

struct Notification {
  int id;
  HWND control;
  uint16_t code;
};

class ControlTest : public WindowTest {
 protected:
  void SetUp() override;

  // A child control of `parent_` with id `id`.
  HWND MakeControl(const char* className, DWORD style, int x, int y, int w, int h, int id,
                   const char* text = "");
  // WM_COMMAND notifications the parent got, unpacked from Win16 packing.
  std::vector<Notification> Notifications() const;
  std::vector<uint16_t> CodesFrom(HWND control) const;

 public:
  static std::string TextOf(HWND hwnd);
  // SendMessage with a string in lParam.
  static LRESULT SendText(HWND hwnd, UINT message, WPARAM wParam, const char* text);

 protected:

  HWND parent_{};
};

}  // namespace tessaly::test
