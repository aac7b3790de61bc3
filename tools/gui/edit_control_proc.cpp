// FNEDITPROC: the keys of the field editor's edit control.
#include "document/form_document.h"
#include "app/app_globals.h"
#include "platform/base/virtual_keys.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "document/editing_state.h"
#include "tools/gui/edit_panel.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"

namespace tessaly {
namespace {

constexpr WPARAM kFirstPrintable = 0x20;

LRESULT Default(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(EditPanel().originalEditProc, hwnd, message, wParam, lParam);
}

bool Held(int key) { return GetKeyState(key) < 0; }

void PostCommit() {
  if (Editing().typingEnabled) PostMessage(EditWindows().editPanel, PM_COMMIT_TEXT, 0, 0);
}

// Caret keys stay in the text only while a field is being edited and no
// modifier asks for a move of the mark or the field.
bool CaretKeyStaysInText() {
  const EditingState& e = Editing();
  return HasInputMark(e) && HasCurrentField(e) && !Held(VK_SHIFT) && !Held(VK_CONTROL);
}

LRESULT KeyDown(HWND hwnd, WPARAM key, LPARAM lParam) {
  const HWND main = App().mainWindow;
  const bool mark = HasInputMark(Editing());
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      PostCommit();
      return Default(hwnd, WM_KEYDOWN, key, lParam);
    case VK_TAB:
      // Tab goes to the fields whenever a form is open, so a freshly opened
      // form can be entered with Tab before anything was clicked.
      if (!mark && !Doc().documentOpen) return Default(hwnd, WM_KEYDOWN, key, lParam);
      PostMessage(main, WM_KEYDOWN, key, lParam);
      return 0;
    case VK_UP:
    case VK_DOWN:
      if (!mark) return Default(hwnd, WM_KEYDOWN, key, lParam);
      PostMessage(main, WM_KEYDOWN, key, lParam);
      return 0;
    case VK_RETURN:
      if (mark) EnterNextLine();
      return 0;
    case VK_ESCAPE:
      SetFocus(main);
      return 0;
    case VK_LEFT:
    case VK_RIGHT:
      if (CaretKeyStaysInText()) return Default(hwnd, WM_KEYDOWN, key, lParam);
      SendMessage(main, WM_KEYDOWN, key, lParam);
      return 0;
    case VK_PRIOR:
    case VK_NEXT:
      SendMessage(main, WM_KEYDOWN, key, lParam);
      return 0;
    default:
      return Default(hwnd, WM_KEYDOWN, key, lParam);
  }
}

bool SwallowedKeyUp(WPARAM key) {
  return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_UP || key == VK_DOWN;
}

// A character typed where no input mark shows where it would go is refused
// rather than left in the control, where the next click would drop it.
LRESULT Char(HWND hwnd, WPARAM code, LPARAM lParam) {
  EditingState& e = Editing();
  if (code >= kFirstPrintable && e.typingEnabled) {
    if (!HasInputMark(e)) {
      MessageBeep(0);
      return 0;
    }
    PostCommit();
    if (EditHooks().discardFieldSnapshot) EditHooks().discardFieldSnapshot();
  }
  return Default(hwnd, WM_CHAR, code, lParam);
}

}  // namespace

LRESULT FNEDITPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: return KeyDown(hwnd, wParam, lParam);
    case WM_KEYUP:
      if (SwallowedKeyUp(wParam)) return 0;
      return Default(hwnd, message, wParam, lParam);
    case WM_CHAR: return Char(hwnd, wParam, lParam);
    default: return Default(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly
