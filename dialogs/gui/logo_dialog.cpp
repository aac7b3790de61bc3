#include "dialogs/gui/logo_dialog.h"

#include "document/process_globals.h"
#include "platform/base/state_reset.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resource/load_bitmap.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

// The logo picture, held from WM_INITDIALOG to the first closing message;
// `open` tells that message from later ones even when the picture could not
// be loaded, so a logo without its picture still closes.
HBITMAP logoBitmap{};
bool logoOpen = false;
// The GDI reset frees the picture itself.
const StateReset kLogoReset{"logo dialog", ResetStage::WindowParts, [] {
                              logoBitmap = HBITMAP{};
                              logoOpen = false;
                            }};

BITMAP PictureSize() {
  BITMAP size;
  if (IsNull(logoBitmap) || !GetObject(ToGdiObject(logoBitmap), sizeof size, &size)) return BITMAP{};
  return size;
}

void InitDialog(HWND dialog) {
  logoBitmap = LoadBitmap(GetWindowWord(dialog, GWW_HINSTANCE), IDB_LOGO);
  logoOpen = true;
  const BITMAP picture = PictureSize();
  const int cx = picture.bmWidth + 2 * kLogoMargin;
  const int cy = picture.bmHeight + 2 * kLogoMargin;
  MoveWindow(dialog, (Process().displayWidth - cx) / 2, (Process().displayHeight - cy) / 2, cx, cy, true);
  SetFocus(dialog);
  SetSysModalWindow(dialog);
  SetCursor(LoadCursor(0, IDC_ARROW));
}

void Paint(HWND dialog) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  RECT field;
  GetClientRect(dialog, &field);
  FillRect(dc, &field, FromGdiObject<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  field.left += kLogoInset;
  field.top += kLogoInset;
  field.right -= kLogoInset;
  field.bottom -= kLogoInset;
  FillRect(dc, &field, FromGdiObject<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  const BITMAP picture = PictureSize();
  if (picture.bmWidth > 0) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP old = SelectObject(memory, logoBitmap);
    BitBlt(dc, (field.right - picture.bmWidth) / 2, (field.bottom - picture.bmHeight) / 2,
           picture.bmWidth, picture.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  EndPaint(dialog, &ps);
}

// The picture goes first, so the WM_KILLFOCUS that handing the focus back
// brings finds the logo already closing.
void Close(HWND dialog) {
  if (!logoOpen) return;
  logoOpen = false;
  if (!IsNull(logoBitmap)) DeleteObject(logoBitmap);
  logoBitmap = HBITMAP{};
  SetFocus(GetParent(dialog));
  SetCursor(LoadCursor(0, IDC_ARROW));
  EndDialog(dialog, 0);
}

// The desktop may activate the owner some time after it was shown, while
// the logo's loop keeps the owner disabled; a disabled window takes no
// input, so that is no loss of focus the user caused: the logo takes the
// focus back once the move is over, instead of vanishing unseen.
constexpr UINT kRetakeFocus = WM_USER + 100;

bool FocusMovesToDisabledWindow(WPARAM newFocus) {
  const HWND target = static_cast<HWND>(newFocus);
  return IsWindow(target) && !IsWindowEnabled(target);
}

void FocusLost(HWND dialog, WPARAM newFocus) {
  if (logoOpen && FocusMovesToDisabledWindow(newFocus)) {
    PostMessage(dialog, kRetakeFocus, 0, 0);
    return;
  }
  Close(dialog);
}

bool IsButtonPress(LPARAM setCursorParam) {
  const uint16_t mouseMessage = HIWORD(uint32_t(setCursorParam));
  return mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN;
}

}  // namespace

int LOGOPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return 0;  // the focus is set already
    case WM_PAINT: Paint(dialog); return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_COMMAND: Close(dialog); return 1;
    case WM_KILLFOCUS: FocusLost(dialog, wParam); return 1;
    case WM_ACTIVATEAPP:
      // Another application took the keyboard: the platform keeps our focus
      // window as it was and sends no WM_KILLFOCUS, yet the focus is lost.
      if (!wParam) Close(dialog);
      return 0;
    case kRetakeFocus:
      if (logoOpen) SetFocus(dialog);
      return 1;
    case WM_SETCURSOR:
      if (!IsButtonPress(lParam)) return 0;
      Close(dialog);
      return 1;
    default: return 0;
  }
}

void RunLogoDialog(HWND owner) {
  const HINSTANCE instance = GetWindowWord(owner, GWW_HINSTANCE);
  DLGPROC proc = MakeProcInstance(&LOGOPROC, instance);
  DialogBox(instance, IDD_LOGO, owner, proc);
  FreeProcInstance(proc);
}

}  // namespace tessaly
