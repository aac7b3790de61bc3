// The face and size drop lists: opening, FNFONTPROC and the choice.
#include <string>

#include "app/app_globals.h"
#include "document/current_attributes.h"
#include "panes/gui/toolbox.h"
#include "panes/gui/toolbox_state.h"
#include "panes/toolbox_layout.h"
#include "platform/base/control_messages.h"
#include "platform/base/param_pointer.h"
#include "platform/base/virtual_keys.h"
#include "platform/base/window_indices.h"
#include "platform/base/window_styles.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "tools/font_list.h"
#include "tools/gui/character_commands.h"
#include "tools/gui/editing_windows.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

// Opens the face and size drop lists, watches for the input that ends a choice, and applies the
// chosen entry. At most one list is open, and its handle, control id and original procedure are
// kept in the shared toolbox state. A choice reaches ToolboxListCommand as a command through the
// main window; if its outcome is to close, a further message is posted to the toolbox, which then
// calls CloseDropList. Posting that message keeps the list from being destroyed while its own
// procedure is still running.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
// This equals LBN_SELCHANGE, so a selection reported by the list box itself takes the same route
// as the choice posted by FNFONTPROC.
constexpr uint16_t kChoiceCode = 1;
constexpr size_t kListTextBytes = 64;
// Asks the toolbox to close the list once the message that chose ends (the
// list may be inside its own procedure when its choice arrives).
constexpr UINT PM_CLOSE_DROP_LIST = WM_USER + 20;

void Fill(HWND list, const ListChoices& choices) {
  for (const std::string& item : choices.items) SendMessage(list, LB_ADDSTRING, 0, PointerParam(item.c_str()));
  // A negative index means that no entry matches the current value; the list then opens with
  // nothing highlighted.
  if (choices.selected >= 0) SendMessage(list, LB_SETCURSEL, WPARAM(choices.selected), 0);
}

// The list's place and contents. Opening the face list makes the face of
// the current font the current face.
ListChoices ChoicesFor(uint16_t id) {
  if (id != kFaceBox.id) return SizeListChoices();
  ListChoices faces = FaceListChoices(FaceName(CurrentAttrs().currentFont));
  // When the current font's face is not in the list, the face index keeps its earlier value.
  if (faces.selected >= 0) CurrentAttrs().currentFaceIndex = faces.selected;
  return faces;
}

bool IsButtonPress(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

bool OutsideWindow(HWND hwnd, LPARAM lParam) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // While the list holds the mouse, positions are relative to its client area and may be negative.
  // They are compared on the screen with the whole window, so a press on the border or scroll bar
  // counts as inside.
  ClientToScreen(hwnd, &point);
  RECT window;
  GetWindowRect(hwnd, &window);
  return point.x < window.left || point.x >= window.right || point.y < window.top || point.y >= window.bottom;
}

void PostChoice(HWND list) {
  // Posted rather than sent, so the list's procedure returns before the main window acts. The low
  // word carries the list and the high word the notification code.
  PostMessage(App().mainWindow, WM_COMMAND, WPARAM(GetDlgCtrlID(list)),
              MAKELPARAM(static_cast<uint16_t>(list), kChoiceCode));
}

std::string EntryText(HWND list, int16_t entry) {
  char text[kListTextBytes] = {};
  // With no selection the entry is -1 and the text stays empty.
  if (entry >= 0) SendMessage(list, LB_GETTEXT, WPARAM(entry), PointerParam(text, sizeof text));
  return text;
}

}  // namespace

void OpenDropList(uint16_t id) {
  ToolboxState& box = Toolbox();
  if (Painting().activeTool == kToolSelectImage || !IsNull(box.dropList)) return;
  const DropListPlace place = id == kFaceBox.id ? FaceListPlace() : SizeListPlace();
  const HWND main = App().mainWindow;
  const HWND list = CreateWindow("LISTBOX", "", kListStyle, place.x, place.y, place.width, place.height, main,
                                 static_cast<HMENU>(place.id), GetWindowWord(main, GWW_HINSTANCE), nullptr);
  if (IsNull(list)) return;
  if (!IsNull(box.font)) SendMessage(list, WM_SETFONT, WPARAM(box.font), 0);
  Fill(list, ChoicesFor(id));
  box.dropList = list;
  box.dropId = id;
  BringWindowToTop(list);
  SetFocus(list);
  SetSysModalWindow(list);
  // Holding the mouse lets the list see a press anywhere, which takes its entry.
  SetCapture(list);
  // The procedure is replaced last, so the messages of the setup above go straight to the list
  // box. The value returned is what FNFONTPROC passes messages on to.
  box.listProcedure = SetWindowLong(list, GWL_WNDPROC, WindowProcValue(FNFONTPROC));
}

HWND OpenDropList() { return Toolbox().dropList; }

void CloseDropList() {
  ToolboxState& box = Toolbox();
  const HWND list = box.dropList;
  if (IsNull(list)) return;
  // The handle is cleared before the calls that can send messages, so a nested call finds no open
  // list and returns.
  box.dropList = HWND{};
  box.dropId = 0;
  // The list is a child of the main window and may already be gone. If it still exists, its
  // procedure must go back before the saved value is zeroed, or FNFONTPROC would hand the closing
  // messages to DefWindowProc.
  if (IsWindow(list) && box.listProcedure) SetWindowLong(list, GWL_WNDPROC, box.listProcedure);
  box.listProcedure = 0;
  if (GetCapture() == list) ReleaseCapture();
  if (GetSysModalWindow() == list) SetSysModalWindow(HWND{});
  DestroyWindow(list);
  SetFocus(EditWindows().editControl);
}

LRESULT FNFONTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LONG original = Toolbox().listProcedure;
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    PostChoice(hwnd);
    return 0;
  }
  // A press inside the list falls through to the list box, which then selects or scrolls as usual.
  if (IsButtonPress(message) && OutsideWindow(hwnd, lParam)) {
    PostChoice(hwnd);
    return 0;
  }
  if (!original) return DefWindowProc(hwnd, message, wParam, lParam);
  return CallWindowProc(original, hwnd, message, wParam, lParam);
}

void ToolboxListCommand(uint16_t id, uint16_t code) {
  ToolboxState& box = Toolbox();
  const HWND list = box.dropList;
  // A choice that arrives after the list has closed, or that names the other list, is dropped
  // here.
  if (code != kChoiceCode || IsNull(list) || id != box.dropId) return;
  // The narrowing turns the list box's "no selection" answer into -1.
  const auto entry = static_cast<int16_t>(SendMessage(list, LB_GETCURSEL, 0, 0));
  const ListOutcome outcome = id == kFaceBox.id ? ChooseFace(entry) : ChooseSize(entry, EntryText(list, entry));
  // Any other outcome leaves the list open for another choice.
  if (outcome == ListOutcome::Close) PostMessage(box.hwnd, PM_CLOSE_DROP_LIST, 0, 0);
}

bool ToolboxClosesDropList(UINT message) {
  if (message != PM_CLOSE_DROP_LIST) return false;
  CloseDropList();
  return true;
}

}  // namespace tessaly
