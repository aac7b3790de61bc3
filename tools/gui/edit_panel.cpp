// TEXTPROC1: the edit panel, its edit box and its keys.
#include "tools/gui/edit_panel.h"

#include "app/app_globals.h"
#include "document/form_document.h"
#include "platform/base/control_messages.h"
#include "platform/base/state_reset.h"
#include "platform/base/window_indices.h"
#include "platform/base/window_styles.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/msgbox/message_box.h"
#include "platform/resource/load_bitmap.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/timer.h"
#include "platform/window/window.h"
#include "document/editing_state.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/key_button.h"
#include "tools/keypad_layout.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

// ES_AUTOHSCROLL lets the text scroll sideways; without it the control would take no more than
// fits in the box.
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
constexpr uint16_t kHelpNothing = 1000;  // "Tessaly"
constexpr COLORREF kBoxWhite = RGB(255, 255, 255);
constexpr COLORREF kBoxBlack = RGB(0, 0, 0);
constexpr COLORREF kBoxLightGrey = RGB(192, 192, 192);
constexpr COLORREF kBevelDark = RGB(128, 128, 128);

// The keys are laid out from this rectangle too, so drawing and hit testing must both start from
// it to agree.
RECT PanelEditBox(HWND panel) {
  RECT client{};
  GetClientRect(panel, &client);
  return EditBoxRect(client);
}

// ---- Acting on a key ------------------------------------------------------

bool ToolHoldsSomething(bool forPaste) {
  const EditingHooks& hooks = EditHooks();
  switch (Painting().activeTool) {
    // Paste needs no current field with this tool. forPaste makes no difference to the other
    // tools, which still need a selection.
    case kToolInputData: return forPaste || HasCurrentField(Editing());
    case kToolSelectField: return hooks.fieldSelectionHoldsSomething && hooks.fieldSelectionHoldsSomething();
    case kToolSelectImage: return hooks.imageSelectionHoldsSomething && hooks.imageSelectionHoldsSomething();
    default: return false;
  }
}

// Consulted for Command keys only; locks and keys passed on as keystrokes act without it.
bool MayAct(const KeypadKey& key) {
  switch (key.condition) {
    case KeyCondition::Always: return true;
    case KeyCondition::InputMark: return HasInputMark(Editing());
    case KeyCondition::SomethingToActOn: return ToolHoldsSomething(false);
    case KeyCondition::PastePossible: return ToolHoldsSomething(true);
  }
  return false;
}

// Everything here is sent, not posted, so the key's effect is complete on return. ButtonDown
// relies on this to show the key pressed for as long as the action takes.
void Act(int index) {
  const KeypadKey& key = kKeypad[size_t(index)];
  EditingState& e = Editing();
  switch (key.action) {
    case KeyAction::ToggleShiftLock: e.shiftLock = !e.shiftLock; break;
    case KeyAction::ToggleCtrlLock: e.ctrlLock = !e.ctrlLock; break;
    case KeyAction::KeyToMainWindow: SendMessage(App().mainWindow, WM_KEYDOWN, key.code, 0); break;
    // The control's procedure is FNEDITPROC, so this key takes the same path as one typed on the
    // keyboard.
    case KeyAction::KeyToEdit: SendMessage(EditWindows().editControl, WM_KEYDOWN, key.code, 0); break;
    case KeyAction::Command:
      if (MayAct(key)) SendMessage(App().mainWindow, WM_COMMAND, key.code, 0);
      break;
  }
}

bool LockIsOn(int index) {
  const KeypadKey& key = kKeypad[size_t(index)];
  if (key.action == KeyAction::ToggleShiftLock) return Editing().shiftLock;
  if (key.action == KeyAction::ToggleCtrlLock) return Editing().ctrlLock;
  return false;
}

bool IsLock(int index) {
  const KeyAction action = kKeypad[size_t(index)].action;
  return action == KeyAction::ToggleShiftLock || action == KeyAction::ToggleCtrlLock;
}

// ---- Painting -------------------------------------------------------------

void DrawKey(HDC dc, HWND panel, int index, bool pressed) {
  DrawKeyButton(dc, KeyRect(PanelEditBox(panel), index), EditPanel().keyPictures[index], pressed);
}

void RedrawKey(HWND panel, int index, bool pressed) {
  HDC dc = GetDC(panel);
  // Without a device context the picture is not refreshed, but the key's action is unaffected.
  if (IsNull(dc)) return;
  DrawKey(dc, panel, index, pressed);
  ReleaseDC(panel, dc);
}

// FillRect leaves out the right and bottom edges, so a strip from 9 to 10 is one pixel wide. The
// brush is created for this one fill and must be deleted here.
void FillBox(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A negative amount shrinks: {10, 10, 50, 30} by -1 gives {11, 11, 49, 29}. The casts are needed
// because the sums are int, while the rectangle's members are narrower and braces refuse the
// narrowing.
RECT Grown(const RECT& r, int by) {
  return RECT{int16_t(r.left - by), int16_t(r.top - by), int16_t(r.right + by), int16_t(r.bottom + by)};
}

// A one-pixel ring just outside `r`: dark along the top and left, white
// along the bottom and right (a sunken edge).
void SunkenRing(HDC dc, const RECT& r) {
  // For r = {10, 10, 50, 30} the outer rectangle is {9, 9, 51, 31}. The dark strips run its full
  // width and height, so they own the top right and bottom left corner pixels, and the white
  // strips start at r's own edges to leave those alone.
  const RECT o = Grown(r, 1);
  FillBox(dc, RECT{o.left, o.top, o.right, r.top}, kBevelDark);
  FillBox(dc, RECT{o.left, o.top, r.left, o.bottom}, kBevelDark);
  FillBox(dc, RECT{r.left, r.bottom, o.right, o.bottom}, kBoxWhite);
  FillBox(dc, RECT{r.right, r.top, o.right, o.bottom}, kBoxWhite);
}

void DrawEditBox(HDC dc, const RECT& box) {
  // Filling the whole box black and then its inside white leaves a one-pixel black border.
  FillBox(dc, box, kBoxBlack);
  const RECT inside = Grown(box, -1);
  FillBox(dc, inside, kBoxWhite);
  FillBox(dc, RECT{inside.left, inside.top, inside.right, int16_t(inside.top + 1)}, kBoxLightGrey);
  FillBox(dc, RECT{inside.left, inside.top, int16_t(inside.left + 1), inside.bottom}, kBoxLightGrey);
  // The second ring surrounds the first, so the drawing reaches two pixels beyond the box on each
  // side.
  SunkenRing(dc, box);
  SunkenRing(dc, Grown(box, 1));
}

// The comparisons are strict, so rectangles that only touch do not meet: one ending at 20 and one
// starting at 20 share no pixel.
bool Meet(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Equal edges count as inside, so a paint area that matches the box exactly takes the short path
// in Paint.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

void Paint(HWND panel) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(panel, &ps);
  if (IsNull(dc)) return;
  const RECT box = PanelEditBox(panel);
  // When the area to paint lies within the edit box, neither the border nor a key can be affected
  // and a white fill is enough.
  if (Inside(ps.rcPaint, box)) {
    FillBox(dc, ps.rcPaint, kBoxWhite);
  } else {
    DrawEditBox(dc, box);
    // Zero stands for no repeating key, so a key that repeats must not have index 0. A held key is
    // drawn pressed here too, or a repaint during the hold would show it raised.
    const int16_t repeating = Editing().repeatKey;
    for (int i = 0; i < kKeypadKeys; ++i)
      if (Meet(KeyRect(box, i), ps.rcPaint)) DrawKey(dc, panel, i, LockIsOn(i) || (repeating != 0 && repeating == i));
  }
  EndPaint(panel, &ps);
}

// ---- Mouse and timers -----------------------------------------------------

void ButtonDown(HWND panel, POINT point) {
  EditingState& e = Editing();
  // A press is ignored until a form is open, and while another key repeats, since there is room
  // for only one repeating key and its timer.
  if (!Doc().documentOpen || e.repeatKey != 0) return;
  const int index = KeyAtPoint(PanelEditBox(panel), point);
  if (index >= 0) {
    const KeypadKey& key = kKeypad[size_t(index)];
    if (IsLock(index)) {
      Act(index);
      // Drawn after the toggle, so the picture shows the new state of the lock.
      RedrawKey(panel, index, LockIsOn(index));
    } else if (key.repeats) {
      RedrawKey(panel, index, true);
      // The first action comes at once with the press; the timer supplies the later ones.
      Act(index);
      e.repeatKey = int16_t(index);
      e.repeatFirstTick = true;
      // The key's index doubles as the timer id, which is how Tick recognises its own key.
      SetTimer(panel, UINT(index), kKeyRepeatFirstDelay, nullptr);
      // With the mouse captured, the button-up reaches the panel even when the pointer has left
      // it, and so ends the repeat.
      SetCapture(panel);
    } else {
      RedrawKey(panel, index, true);
      Act(index);
      RedrawKey(panel, index, false);
    }
  }
  // Typing must go on in the edit control after a click, including one that hit no key.
  SetFocus(EditWindows().editControl);
}

void StopRepeat(HWND panel) {
  EditingState& e = Editing();
  // With nothing repeating there is nothing to stop, so each button-up can call this.
  if (e.repeatKey == 0) return;
  KillTimer(panel, UINT(e.repeatKey));
  // The key is identified by repeatKey, so the timer and the drawing are dealt with before it is
  // set to zero.
  RedrawKey(panel, e.repeatKey, false);
  if (GetCapture() == panel) ReleaseCapture();
  e.repeatKey = 0;
  e.repeatFirstTick = false;
}

void Tick(HWND panel, UINT id) {
  EditingState& e = Editing();
  // A tick can still be waiting in the queue after its key was released; it must not act, and its
  // timer is killed.
  if (e.repeatKey == 0 || id != UINT(e.repeatKey)) {
    KillTimer(panel, id);
    return;
  }
  // The mouse was taken away while the key was held: its release will not come.
  if (GetCapture() != panel) {
    StopRepeat(panel);
    return;
  }
  Act(e.repeatKey);
  // If the action itself stopped the repeat, StopRepeat has cleared this flag and the timer is not
  // started again.
  if (e.repeatFirstTick) {
    e.repeatFirstTick = false;
    // Setting a timer with the same window and id replaces the old one, so the long first delay
    // gives way to the repeat interval.
    SetTimer(panel, id, kKeyRepeatInterval, nullptr);
  }
}

void ShowKeyHelp(HWND panel) {
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(panel, &cursor);
  const int index = KeyAtPoint(PanelEditBox(panel), cursor);
  // Help numbers follow key order, so key 3 asks for kKeypadFirstHelp + 3; a point outside the
  // keys asks for the general text.
  if (EditHooks().showHelp) EditHooks().showHelp(index >= 0 ? uint16_t(kKeypadFirstHelp + index) : kHelpNothing);
}

// ---- Life ---------------------------------------------------------------------

LRESULT Create(HWND panel) {
  EditPanelState& state = EditPanel();
  const HINSTANCE instance = GetWindowWord(panel, GWW_HINSTANCE);
  for (int i = 0; i < kKeypadKeys; ++i) state.keyPictures[i] = LoadBitmap(instance, uint16_t(kKeypadFirstBitmap + i));
  const RECT box = PanelEditBox(panel);
  const HWND edit = CreateWindow("edit", "", kEditStyle, box.left, box.top, box.right - box.left, box.bottom - box.top,
                                 panel, static_cast<HMENU>(kEditControlId), instance, nullptr);
  // Returning -1 from WM_CREATE makes the creation of the panel fail.
  if (IsNull(edit)) return -1;
  SendMessage(edit, EM_LIMITTEXT, kFieldTextMaxBytes, 0);
  // SetWindowLong returns the procedure it replaces, which FNEDITPROC needs for passing messages
  // on. Focus is set only afterwards, because that sends messages to the control.
  state.originalEditProc = SetWindowLong(edit, GWL_WNDPROC, WindowProcValue(FNEDITPROC));
  EditWindows().editPanel = panel;
  EditWindows().editControl = edit;
  SetFocus(edit);
  return 0;
}

void Destroy(HWND panel) {
  EditPanelState& state = EditPanel();
  EditingWindows& windows = EditWindows();
  // A parent gets WM_DESTROY before its children are destroyed, so the control still exists and
  // receives its remaining messages through its own procedure.
  if (IsWindow(windows.editControl) && state.originalEditProc)
    SetWindowLong(windows.editControl, GWL_WNDPROC, state.originalEditProc);
  for (HBITMAP& picture : state.keyPictures) {
    if (!IsNull(picture)) DeleteObject(picture);
    // The handle is cleared so that a picture cannot be deleted twice.
    picture = HBITMAP{};
  }
  if (Editing().repeatKey != 0) KillTimer(panel, UINT(Editing().repeatKey));
  Editing().repeatKey = 0;
  // The shared handles are cleared only if they belong to this panel, leaving those of another one
  // in place.
  if (windows.editPanel == panel) {
    windows.editPanel = HWND{};
    windows.editControl = HWND{};
  }
}

void Resize(HWND panel) {
  const RECT box = PanelEditBox(panel);
  MoveWindow(EditWindows().editControl, box.left, box.top, box.right - box.left, box.bottom - box.top, false);
}

void EditNotification(LPARAM lParam) {
  // The notification code travels in the high word of lParam; wParam carries just the control id
  // that the caller has compared.
  if (HIWORD(static_cast<uint32_t>(lParam)) == EN_MAXTEXT) MessageBeep(0);
}

}  // namespace

EditPanelState& EditPanel() {
  static EditPanelState instance;
  return instance;
}

// Only forgets the handles; deleting the bitmaps is done in Destroy.
void ResetEditPanelState() { EditPanel() = EditPanelState{}; }

void StopKeypadRepeat() { StopRepeat(EditWindows().editPanel); }

LRESULT TEXTPROC1(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return Create(hwnd);
    case WM_DESTROY: Destroy(hwnd); return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; treating it as a press keeps
    // fast clicking from losing every other one.
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_LBUTTONUP: StopRepeat(hwnd); return 0;
    case WM_TIMER: Tick(hwnd, wParam); return 0;
    case WM_SETCURSOR:
      // WM_SETCURSOR comes as the pointer moves over the panel, so the help text follows it; the
      // default handling then still sets the cursor.
      ShowKeyHelp(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SIZE: Resize(hwnd); return 0;
    case WM_COMMAND:
      if (wParam == kEditControlId) EditNotification(lParam);
      return 0;
    case PM_COMMIT_TEXT: CommitText(); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

namespace {

const StateReset kReset{"edit panel", ResetStage::WindowParts, ResetEditPanelState};

}  // namespace

}  // namespace tessaly
