// TOOLSWNDPROC: the toolbox's creation, painting, buttons and spinners.
#include <optional>

#include "app/app_globals.h"
#include "document/current_attributes.h"
#include "document/form_document.h"
#include "panes/gui/status_bar.h"
#include "panes/gui/toolbox.h"
#include "panes/gui/toolbox_state.h"
#include "panes/gui/ui_font.h"
#include "panes/toolbox_layout.h"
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
#include "resources/resource_ids.h"
#include "tools/character_format.h"
#include "tools/gui/character_commands.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/key_button.h"
#include "tools/gui/toolbox_repaint.h"
#include "tools/spacing_value.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

// Runs the toolbox window: it creates the value boxes, paints the buttons, and turns presses into
// tool commands, drop lists, style changes or spins. A spin starts with a press that takes one
// step, starts a timer and captures the mouse; ticks repeat the step, and the release or a lost
// capture ends it and applies the value. The spin, the pictures and the child windows are kept in
// one shared state object. Other code asks for repaints through RepaintPart, which is installed at
// creation, removed at destruction and only invalidates areas.
constexpr DWORD kValueBoxStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
constexpr uint16_t kFirstToolCommand = 140;
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kEdgeLight = RGB(255, 255, 255);

// ---- Pictures -----------------------------------------------------------------

void LoadPictures(HINSTANCE instance, ToolboxPictures& p) {
  for (int i = 0; i < 3; ++i) {
    // The pictures are found by counting up from the first id, so each set of three needs
    // consecutive numbers: with 180 and 190 as the first ids, the third tool loads 182 and 192.
    p.tools[i] = LoadBitmap(instance, uint16_t(IDB_TOOL_FIRST + i));
    p.activeTools[i] = LoadBitmap(instance, uint16_t(IDB_TOOL_ACTIVE_FIRST + i));
  }
  p.drop = LoadBitmap(instance, IDB_DROP_BUTTON);
  p.bold = LoadBitmap(instance, IDB_BOLD);
  p.italic = LoadBitmap(instance, IDB_ITALIC);
  p.underline = LoadBitmap(instance, IDB_UNDERLINE);
  p.charSpacing = LoadBitmap(instance, IDB_CHAR_SPACING);
  p.lineSpacing = LoadBitmap(instance, IDB_LINE_SPACING);
  p.spin = LoadBitmap(instance, IDB_SPIN);
}

void DeletePictures(ToolboxPictures& p) {
  // The list is written out by hand, so a picture added to the struct must be added here as well
  // as in LoadPictures. Each handle is cleared after deletion, which makes a second call harmless.
  for (HBITMAP* picture : {&p.tools[0], &p.tools[1], &p.tools[2], &p.activeTools[0], &p.activeTools[1],
                           &p.activeTools[2], &p.drop, &p.bold, &p.italic, &p.underline, &p.charSpacing,
                           &p.lineSpacing, &p.spin}) {
    if (!IsNull(*picture)) DeleteObject(*picture);
    *picture = HBITMAP{};
  }
}

// ---- Painting -------------------------------------------------------------------

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A spacing icon: no frame, the picture centred on the bar's grey.
void DrawFlat(HDC dc, const RECT& r, HBITMAP picture) {
  Fill(dc, r, kFace);
  BITMAP info;
  // The grey is already drawn at this point, so a missing picture leaves a plain grey area.
  if (IsNull(picture) || !GetObject(ToGdiObject(picture), sizeof info, &info)) return;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP previous = SelectObject(memory, picture);
  // The added 1 rounds an odd gap up: 5 spare pixels put 3 on the left and 2 on the right, while 4
  // split evenly.
  const int x = r.left + (r.right - r.left - info.bmWidth + 1) / 2;
  const int y = r.top + (r.bottom - r.top - info.bmHeight + 1) / 2;
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a context, and DeletePictures deletes
  // this one later, so the previous bitmap goes back first.
  SelectObject(memory, previous);
  DeleteDC(memory);
}

void DrawButton(HDC dc, int16_t hot, HBITMAP picture, bool pressed) {
  DrawKeyButton(dc, ToolboxHotRect(hot), picture, pressed);
}

void PaintToolbox(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (IsNull(dc)) return;
  const ToolboxPictures& p = Toolbox().pictures;
  const int16_t active = Painting().activeTool;
  for (int16_t tool = 0; tool < 3; ++tool)
    DrawButton(dc, int16_t(kHotInputDataTool + tool), tool == active ? p.activeTools[tool] : p.tools[tool],
               tool == active);
  DrawButton(dc, kHotFaceDrop, p.drop, false);
  DrawButton(dc, kHotSizeDrop, p.drop, false);
  const LOGFONT& font = CurrentAttrs().currentFont;
  // Only this exact weight shows the button pressed; a font of any other weight, even a heavier
  // one, shows it released.
  DrawButton(dc, kHotBold, p.bold, font.lfWeight == kBoldWeight);
  DrawButton(dc, kHotItalic, p.italic, font.lfItalic != 0);
  DrawButton(dc, kHotUnderline, p.underline, font.lfUnderline != 0);
  DrawFlat(dc, ToolboxHotRect(kHotCharSpacingIcon), p.charSpacing);
  DrawFlat(dc, ToolboxHotRect(kHotLineSpacingIcon), p.lineSpacing);
  DrawButton(dc, kHotCharSpacingSpin, p.spin, false);
  DrawButton(dc, kHotLineSpacingSpin, p.spin, false);
  RECT client;
  GetClientRect(hwnd, &client);
  // The light lines along the top and left edges are one pixel thick and drawn last, so they lie
  // over anything painted there.
  Fill(dc, RECT{0, 0, client.right, 1}, kEdgeLight);
  Fill(dc, RECT{0, 0, 1, client.bottom}, kEdgeLight);
  EndPaint(hwnd, &ps);
}

void InvalidateHot(int16_t hot) {
  const RECT r = ToolboxHotRect(hot);
  InvalidateRect(Toolbox().hwnd, &r, false);
}

// The index follows the order in which Create walks kValueBoxes. Reordering that table would make
// RepaintPart refresh the wrong box.
void InvalidateValueBox(int box) { InvalidateRect(Toolbox().valueBoxes[box], nullptr, true); }

void RepaintPart(ToolboxPart part) {
  switch (part) {
    case ToolboxPart::InputDataTool: InvalidateHot(kHotInputDataTool); break;
    case ToolboxPart::SelectFieldTool: InvalidateHot(kHotSelectFieldTool); break;
    case ToolboxPart::SelectImageTool: InvalidateHot(kHotSelectImageTool); break;
    case ToolboxPart::FaceBox: InvalidateValueBox(0); break;
    case ToolboxPart::SizeBox: InvalidateValueBox(1); break;
    case ToolboxPart::CharSpacingBox: InvalidateValueBox(2); break;
    case ToolboxPart::LineSpacingBox: InvalidateValueBox(3); break;
    case ToolboxPart::Bold: InvalidateHot(kHotBold); break;
    case ToolboxPart::Italic: InvalidateHot(kHotItalic); break;
    case ToolboxPart::Underline: InvalidateHot(kHotUnderline); break;
  }
}

// ---- Spinners ---------------------------------------------------------------------

bool LineSpin(uint16_t spin) { return spin == kSpinLineUp || spin == kSpinLineDown; }
bool UpSpin(uint16_t spin) { return spin == kSpinCharUp || spin == kSpinLineUp; }

// The reference points into the current attributes, so a step changes the live value at once. Any
// spin that is not a line spin is taken as character spacing.
int16_t& SpinValue(uint16_t spin) {
  CurrentAttributes& attrs = CurrentAttrs();
  return LineSpin(spin) ? attrs.currentLineSpacing : attrs.currentCharSpacing;
}

// One step of the spin's value; false at the limit.
bool StepSpin(uint16_t spin) {
  int16_t& value = SpinValue(spin);
  const std::optional<int16_t> stepped = UpSpin(spin) ? SpacingStepUp(value) : SpacingStepDown(value);
  // At the limit the value is untouched and no repaint is asked for.
  if (!stepped) return false;
  value = *stepped;
  RepaintPart(LineSpin(spin) ? ToolboxPart::LineSpacingBox : ToolboxPart::CharSpacingBox);
  return true;
}

void StartSpin(HWND hwnd, int16_t hot, int16_t y) {
  const SpinHalf half = SpinHalfAt(y);
  if (half == SpinHalf::Neither) return;
  const bool line = hot == kHotLineSpacingSpin;
  const bool up = half == SpinHalf::Up;
  const uint16_t spin = line ? (up ? kSpinLineUp : kSpinLineDown) : (up ? kSpinCharUp : kSpinCharDown);
  // The first step happens on the press itself, without waiting for the timer. Its result is not
  // used: at a limit the spin still starts, and the beep comes with the first tick.
  StepSpin(spin);
  Toolbox().spin = spin;
  // The spin state doubles as the timer id, which lets Tick tell this spin's timer from an older
  // one. With no callback given, the ticks arrive as WM_TIMER.
  SetTimer(hwnd, spin, kSpinInterval, nullptr);
  // With the mouse captured, the release reaches the toolbox even if the pointer has left it.
  SetCapture(hwnd);
}

// An open drop list keeps the focus (the release of the click that opened
// it may still come here); a disabled edit control would swallow the keys.
void GiveEditControlTheFocus() {
  const HWND edit = EditWindows().editControl;
  if (IsNull(Toolbox().dropList) && IsWindowEnabled(edit)) SetFocus(edit);
}

// The spin ends: its value is applied to what the tool has in hand.
void EndSpin(HWND hwnd) {
  ToolboxState& box = Toolbox();
  const uint16_t spin = box.spin;
  // Every button release comes through here, so most calls simply find no spin to end.
  if (spin == kSpinNone) return;
  KillTimer(hwnd, spin);
  // Cleared before the capture is released and the value applied, so a nested call finds no spin
  // and does not apply it twice. The local copy still tells which spacing changed.
  box.spin = kSpinNone;
  if (GetCapture() == hwnd) ReleaseCapture();
  TakeSpacingFromToolbox(LineSpin(spin) ? AttributeKind::LineSpacing : AttributeKind::CharSpacing);
}

void Tick(HWND hwnd, UINT id) {
  ToolboxState& box = Toolbox();
  // A tick that does not belong to the current spin, such as one still queued when its spin ended,
  // only stops its own timer.
  if (id != box.spin) {
    KillTimer(hwnd, id);
    return;
  }
  // The mouse was taken away while the button was held: its release will not come.
  if (GetCapture() != hwnd) {
    EndSpin(hwnd);
    return;
  }
  // Reaching the limit does not end the spin; it beeps on each tick until the button is released.
  if (!StepSpin(box.spin)) MessageBeep(0);
}

// ---- Mouse ----------------------------------------------------------------------------

void ButtonDown(HWND hwnd, POINT point) {
  // While a spin runs, further presses are ignored, so a second spin cannot replace the state that
  // identifies the running timer.
  if (!Doc().documentOpen || Toolbox().spin != kSpinNone) return;
  const std::optional<int16_t> hot = ToolboxHotAt(point);
  if (!hot) return;
  switch (*hot) {
    case kHotInputDataTool:
    case kHotSelectFieldTool:
    case kHotSelectImageTool:
      // The hot area's number is added to the first command, so the three tool areas must stay
      // numbered in step with commands 140 to 142.
      SendMessage(App().mainWindow, WM_COMMAND, kFirstToolCommand + *hot, 0);
      break;
    case kHotFaceDrop: OpenDropList(kFaceBox.id); break;
    case kHotSizeDrop: OpenDropList(kSizeBox.id); break;
    case kHotBold: ToggleStyleFromToolbox(AttributeKind::Weight); break;
    case kHotItalic: ToggleStyleFromToolbox(AttributeKind::Italic); break;
    case kHotUnderline: ToggleStyleFromToolbox(AttributeKind::Underline); break;
    case kHotCharSpacingSpin:
    case kHotLineSpacingSpin: StartSpin(hwnd, *hot, point.y); break;
    default: break;
  }
}

void ButtonUp(HWND hwnd) {
  GiveEditControlTheFocus();
  EndSpin(hwnd);
}

void ShowHelpAtPointer(HWND hwnd) {
  POINT cursor;
  // WM_SETCURSOR carries no pointer position, so it is asked for and converted to the toolbox's
  // own coordinates.
  GetCursorPos(&cursor);
  ScreenToClient(hwnd, &cursor);
  ShowStatusHelp(ToolboxHelpAt(cursor));
}

// ---- Life -------------------------------------------------------------------------------

LRESULT Create(HWND hwnd) {
  ToolboxState& box = Toolbox();
  const HINSTANCE instance = GetWindowWord(hwnd, GWW_HINSTANCE);
  box.hwnd = hwnd;
  LoadPictures(instance, box.pictures);
  LOGFONT font;
  // The value boxes read this font from the shared state when they paint, while a drop list is
  // given it with WM_SETFONT. If it cannot be loaded, both use the default.
  if (LoadUiFont(instance, &font)) box.font = CreateFontIndirect(&font);
  for (int i = 0; i < 4; ++i) {
    const ValueBoxPlace& place = kValueBoxes[i];
    box.valueBoxes[i] = CreateWindow(kCharacterBarClass, "", kValueBoxStyle, place.x, kValueBoxTop, place.width,
                                     kValueBoxHeight, hwnd, static_cast<HMENU>(place.id), instance, nullptr);
  }
  // Installed once the value boxes exist, so a repaint request finds their handles in place.
  SetToolboxPainter(RepaintPart);
  return 0;
}

void Destroy(HWND hwnd) {
  ToolboxState& box = Toolbox();
  // Only the window recorded in the state may clear it.
  if (box.hwnd != hwnd) return;
  // The list is a child of the main window and would outlive the toolbox. It may also be using the
  // toolbox's font, so it has to close before that font is deleted below.
  CloseDropList();
  // A spin cut short here just loses its timer; unlike EndSpin, this does not apply the value to
  // what the tool has in hand.
  if (box.spin != kSpinNone) KillTimer(hwnd, box.spin);
  if (GetCapture() == hwnd) ReleaseCapture();
  SetToolboxPainter(nullptr);
  DeletePictures(box.pictures);
  if (!IsNull(box.font)) DeleteObject(box.font);
  box = ToolboxState{};
}

}  // namespace

ToolboxState& Toolbox() {
  static ToolboxState instance;
  return instance;
}

void ResetToolboxState() { Toolbox() = ToolboxState{}; }

uint16_t SpinState() { return Toolbox().spin; }

LRESULT TOOLSWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return Create(hwnd);
    case WM_DESTROY: Destroy(hwnd); return 0;
    case WM_PAINT: PaintToolbox(hwnd); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and is treated as a press, so
    // fast clicking loses no clicks.
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    // Releases over the value boxes arrive here too, because their procedure forwards them.
    case WM_LBUTTONUP: ButtonUp(hwnd); return 0;
    case WM_TIMER: Tick(hwnd, wParam); return 0;
    case WM_SETCURSOR:
      // Over a value box the box shows its own line (this comes from its default).
      if (static_cast<HWND>(wParam) == hwnd) ShowHelpAtPointer(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_COMMAND:
    case WM_MOUSEMOVE:
      return 0;
    default:
      // The request to close a drop list is a private message and is recognised here, after the
      // choice that posted it has been dealt with.
      if (ToolboxClosesDropList(message)) return 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

namespace {

const StateReset kReset{"toolbox", ResetStage::WindowParts, ResetToolboxState};

}  // namespace

}  // namespace tessaly
