/*
 * Gives the menu tests a clean system and a window procedure that records each message it gets.
 * SetUp resets the shared platform state and registers the window class and the menu, then
 * MakeMainWindow builds the window from both. Messages reach RecorderProc either directly or
 * through Pump, and SeenOf and MenuMessages pick from the resulting list.
 */
#include "tests/platform/menu/menu_test_support.h"

#include <algorithm>

#include "platform/window/window_state.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly::test {

// Static because the window class takes a plain function pointer, and RecorderProc therefore has
// no fixture object to reach.
std::vector<MenuSeen> MenuTest::seen;
std::function<void(UINT, WPARAM, LPARAM)> MenuTest::hook;
HWND MenuTest::window{};

// The message is noted and `window` set before the hook runs, so a hook can use both. A hook that
// sends further messages comes back in here; those are recorded after the one that caused them.
LRESULT MenuTest::RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  seen.push_back(MenuSeen{message, wParam, lParam});
  window = hwnd;
  if (hook) hook(message, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void MenuTest::SetUp() {
  EnsureQtApp();
  ResetWindowSystem();
  ResetMenus();
  ResetAccelerators();
  // Has to come before RegisterTestMenu, whose entry it would otherwise wipe out.
  ResetResources();
  seen.clear();
  hook = nullptr;
  WNDCLASS wc;
  wc.lpfnWndProc = &RecorderProc;
  wc.lpszClassName = "MenuRecorder";
  ASSERT_TRUE(RegisterClass(wc));
  RegisterTestMenu();
}

void MenuTest::TearDown() {
  // Goes first: hooks capture locals of a test body that has already ended, and the clean-up below
  // may still send messages to the procedure.
  hook = nullptr;
  SetMenuOpenedHook(nullptr);
  CloseMenus();
  ResetMenus();
  ResetWindowSystem();
  ResetAccelerators();
  ResetResources();
}

void MenuTest::RegisterTestMenu() {
  MenuTemplate menu;
  menu.items = {
      MenuPopup("&File", {MenuCommand("&New...\tCtrl+N", 100), MenuCommand("&Save\tF3", 102),
                          MenuSeparator(), MenuCommand("E&xit\tAlt+F4", 107)}),
      MenuPopup("&Edit", {MenuCommand("&Undo/Redo\tCtrl+Z", 120), MenuCommand("Cu&t\tCtrl+X", 121),
                          MenuPopup("&Alignment", {MenuCommand("&Left", 125, MF_CHECKED),
                                                   MenuSeparator(), MenuCommand("&Right", 127)})}),
      MenuPopup("&View", {MenuCommand("&Ruler\tF7", 199, MF_CHECKED),
                          MenuCommand("Fax", 112, MF_GRAYED)}),
  };
  RegisterMenuResource("TESTMENU", menu);
}

HWND MenuTest::MakeMainWindow() {
  HMENU menu = LoadMenu(1, "TESTMENU");
  // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
  EXPECT_FALSE(IsNull(menu));
  HWND hwnd = CreateWindow("MenuRecorder", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                           300, HWND{}, menu, 1, nullptr);
  EXPECT_FALSE(IsNull(hwnd));
  main_ = hwnd;
  // Takes the messages left from creating and showing the window, so that the list cleared next
  // starts empty for the test.
  Pump();
  seen.clear();
  return hwnd;
}

void MenuTest::Pump(HACCEL table) {
  MSG msg;
  for (int round = 0; round < 3; ++round) {  // zero-time Qt timers may post more
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
      // A key that the table turned into a command is used up and must not be dispatched as a key
      // too. The command goes to main_, so a table is of use only after MakeMainWindow.
      if (!IsNull(table) && TranslateAccelerator(main_, table, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

// Returns copies, so a result stays valid when the test clears `seen`.
std::vector<MenuSeen> MenuTest::SeenOf(UINT message) const {
  std::vector<MenuSeen> out;
  std::copy_if(seen.begin(), seen.end(), std::back_inserter(out),
               [message](const MenuSeen& s) { return s.message == message; });
  return out;
}

// WM_ENTERIDLE and messages outside the menu protocol are left out, so they cannot disturb checks
// on the order.
std::vector<UINT> MenuTest::MenuMessages() const {
  std::vector<UINT> out;
  for (const MenuSeen& s : seen) {
    if (s.message == WM_INITMENU || s.message == WM_INITMENUPOPUP ||
        s.message == WM_MENUSELECT || s.message == WM_COMMAND) {
      out.push_back(s.message);
    }
  }
  return out;
}

}  // namespace tessaly::test
