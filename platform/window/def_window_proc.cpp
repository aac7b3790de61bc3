/*
 * Answers the messages a window's own procedure leaves unhandled. DefWindowProc looks up the
 * window's record, gives 0 when there is none, and otherwise hands the message to a small helper
 * or returns a constant. Some helpers send further messages, so program code can run before they
 * return.
 */
#include <algorithm>
#include <cstring>

#include "platform/base/param_pointer.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

LRESULT SetTextDefault(WindowRecord& rec, LPARAM lParam) {
  const char* text = ParamPointer<const char>(lParam);
  rec.text = text != nullptr ? text : "";
  if (!rec.isChild() && rec.widget) rec.widget->setWindowTitle(TextToQt(rec.text));
  return 1;
}

// size counts the terminator: for the text "Hello" and size 4, n is min(5, 3) = 3, the buffer
// receives "Hel" and a zero, and 3 is returned.
LRESULT GetTextDefault(const WindowRecord& rec, WPARAM size, LPARAM lParam) {
  char* buffer = ParamPointer<char>(lParam);
  if (buffer == nullptr || size == 0) return 0;
  size_t n = std::min<size_t>(rec.text.size(), size - 1u);
  std::memcpy(buffer, rec.text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT SetCursorDefault(const WindowRecord& rec, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = rec.hwnd;
  if (rec.isChild() && SendMessage(rec.parent, WM_SETCURSOR, wParam, lParam) != 0) return 1;
  // The parent's handler may have destroyed this window, so the record is looked up afresh by the
  // saved handle.
  WindowRecord* live = Rec(hwnd);
  if (live == nullptr) return 0;
  HCURSOR classCursor = live->cls->wc.hCursor;
  if (static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam))) == HTCLIENT && !IsNull(classCursor)) {
    SetCursor(classCursor);
  }
  return 0;
}

void PaintDefault(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
}

void ActivateDefault(const WindowRecord& rec, WPARAM wParam) {
  if (wParam == WA_INACTIVE || !rec.widget || rec.widget->isMinimized()) return;
  HWND focus = GetFocus();
  // Focus already on this window or a descendant stays there.
  if (focus != rec.hwnd && !IsChild(rec.hwnd, focus)) SetFocus(rec.hwnd);
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* rec = Rec(hwnd);
  if (rec == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE: return 1;
    case WM_SETTEXT: return SetTextDefault(*rec, lParam);
    case WM_GETTEXT: return GetTextDefault(*rec, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(rec->text.size());
    case WM_PAINT: PaintDefault(hwnd); return 0;
    case WM_ERASEBKGND: return EraseWithClassBrush(hwnd, static_cast<HDC>(wParam)) ? 1 : 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETCURSOR: return SetCursorDefault(*rec, wParam, lParam);
    case WM_ACTIVATE: ActivateDefault(*rec, wParam); return 0;
    case WM_SYSCOMMAND:
      // Windows keeps the low four bits for itself: 0xF063 still matches SC_CLOSE (0xF060).
      // Sending WM_CLOSE lets the program's procedure decide before anything is destroyed.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_QUERYENDSESSION: return 1;
    default: return 0;
  }
}

}  // namespace tessaly
