/*
 * Supplies the shared fixture of the dialog tests. SetUp clears the global window, dialog, answer
 * and resource state, registers templates 600 and 601 and creates the owner; TearDown clears that
 * state again. During a test TestDialogProc stores each message in seen and lets handler answer
 * it, while Key and Pump feed posted keys through the dialog's keyboard handling.
 */
#include "tests/platform/dialog/dialog_test_support.h"

#include <algorithm>

#include "platform/dialog/dialog_template_builders.h"
#include "platform/window/input.h"
#include "platform/window/window_state.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly::test {

// Static because TestDialogProc is called through a plain function pointer and has no test object
// to reach. They outlive a single test, so SetUp empties both.
std::vector<DialogSeen> DialogTest::seen;
std::function<int(HWND, UINT, WPARAM, LPARAM)> DialogTest::handler;

namespace {

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

DialogTemplate TestTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = 10;
  t.y = 10;
  t.cx = 160;
  t.cy = 100;
  t.caption = "Test";
  t.pointSize = 8;
  t.faceName = "MS Sans Serif";
  // The item order is the tab order, and a group runs until the next item with WS_GROUP. The
  // keyboard tests depend on both, so moving an item changes their expected ids.
  t.items = {
      DialogEditText(401, 8, 8, 60, 12),
      DialogCheckBox("Show &Ruler", 672, 80, 8, 70, 10),
      DialogRadioButton("&Inch", 600, 8, 28, 40, 10, WS_GROUP | WS_TABSTOP),
      DialogRadioButton("C&m", 601, 8, 40, 40, 10),
      DialogLText("&Size:", 403, 60, 28, 30, 8),
      DialogEditText(402, 92, 28, 40, 12),
      DialogDefPushButton("&OK", IDOK, 8, 80, 40, 14, WS_GROUP),
      DialogPushButton("&Cancel", IDCANCEL, 56, 80, 40, 14),
      DialogPushButton("&Setup...", 300, 104, 80, 40, 14, WS_DISABLED),
  };
  return t;
}

// Has no DS_SETFONT, so its units follow the system font, which BaseUnitsFollowTheFont relies on.
DialogTemplate InnerTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION;
  t.cx = 80;
  t.cy = 40;
  t.caption = "Inner";
  t.items = {DialogDefPushButton("&OK", IDOK, 4, 20, 30, 14),
             DialogPushButton("&Cancel", IDCANCEL, 40, 20, 30, 14)};
  return t;
}

}  // namespace

void DialogTest::SetUp() {
  EnsureQtApp();
  ResetWindowSystem();
  ResetDialogs();
  ResetDialogAnswers();
  ResetResources();
  seen.clear();
  handler = nullptr;
  RequireDialogAnswers(true);  // a forgotten answer fails instead of waiting
  // Templates go in after ResetResources, which would otherwise drop them.
  RegisterDialogResource(600, TestTemplate());
  RegisterDialogResource(601, InnerTemplate());
  WNDCLASS wc;
  wc.lpfnWndProc = &OwnerProc;
  wc.lpszClassName = "DialogOwner";
  ASSERT_TRUE(RegisterClass(wc));
  owner_ = CreateWindow("DialogOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400,
                        HWND{}, HMENU{}, 1, nullptr);
  ASSERT_FALSE(IsNull(owner_));
}

void DialogTest::TearDown() {
  // Cleared before the windows go: a handler may refer to locals of the finished test body, and
  // destroying windows can still send messages.
  handler = nullptr;
  ResetDialogs();
  ResetDialogAnswers();
  ResetWindowSystem();
  ResetResources();
}

int DialogTest::TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  seen.push_back(DialogSeen{dialog, message, wParam, lParam});
  return handler ? handler(dialog, message, wParam, lParam) : 0;
}

std::vector<DialogSeen> DialogTest::Seen(UINT message) const {
  std::vector<DialogSeen> out;
  std::copy_if(seen.begin(), seen.end(), std::back_inserter(out),
               [message](const DialogSeen& s) { return s.message == message; });
  return out;
}

void DialogTest::Pump(HWND dialog) {
  MSG msg;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    // A message taken here is already handled; dispatching it as well would make the key act
    // twice.
    if (IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void DialogTest::Key(HWND dialog, uint16_t vk) {
  HWND target = GetFocus();
  if (IsNull(target)) target = dialog;
  PostMessage(target, WM_KEYDOWN, vk, 1);
  // The key-up goes to the window that got the key-down, even if that key moves the focus.
  PostMessage(target, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001));
  Pump(dialog);
}

}  // namespace tessaly::test
