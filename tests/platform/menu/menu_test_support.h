// A main window with a menu bar and a recording window procedure, for the
// menu and accelerator tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/base/resource_registry.h"
#include "platform/menu/accelerator.h"
#include "platform/menu/menu.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "tests/platform/support/menu_testing.h"

namespace tessaly::test {

struct MenuSeen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers a small menu "TESTMENU": File (New 100 "\tCtrl+N", Save 102
  // "\tF3", separator, Exit 107), Edit (Undo 120, Cut 121, Alignment popup
  // with Left 125 checked / Right 127 at position 2), View (Ruler 199
  // checked, Fax 112 greyed).
  static void RegisterTestMenu();
  // A shown top-level window of the recording class with menu "TESTMENU".
  HWND MakeMainWindow();
  // Takes every waiting message (and Qt event), offering keys to `table`.
  void Pump(HACCEL table = HACCEL{});

  std::vector<MenuSeen> SeenOf(UINT message) const;
  // Messages of the menu protocol in the order they came.
  std::vector<UINT> MenuMessages() const;

  static LRESULT RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static std::vector<MenuSeen> seen;
  static std::function<void(UINT, WPARAM, LPARAM)> hook;  // runs after recording
  static HWND window;  // the window of the message being recorded
  HWND main_{};
};

}  // namespace tessaly::test
