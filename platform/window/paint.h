// Painting: update regions, WM_PAINT, window device contexts, scrolling.
//
// Every ordinary window (not a control) has a backing store of its client
// size: the screen shows those pixels, and everything drawn into a window's
// DC lands there. Contract:
// - InvalidateRect adds to the update region (rect null = the whole client
//   area); erase = true makes the next BeginPaint fill the region with the
//   class background brush. ValidateRect removes from it.
// - WM_PAINT is made for a visible window whose update region is not empty
//   and no other message waits. BeginPaint returns a DC clipped to the
//   update region, fills ps->rcPaint with its bounding box and empties the
//   region; EndPaint releases the DC. A window procedure that ignores
//   WM_PAINT gets DefWindowProc's BeginPaint/EndPaint, so WM_PAINT stops.
// - UpdateWindow sends WM_PAINT at once when the region is not empty.
// - GetDC returns a DC over the whole client area (not clipped to the update
//   region) drawing straight into the shown pixels: what is drawn appears
//   without waiting for WM_PAINT. Each GetDC needs its ReleaseDC.
// - ScrollWindow moves the client pixels by (dx, dy) (within rect or the
//   whole client area, clipped to clip), and invalidates the uncovered strip
//   with erase; a pending update region moves along. Child windows stay
//   where they are (the program scrolls only windows without children).
// DCs of control windows are not offered here (controls paint themselves).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

struct PAINTSTRUCT {
  HDC hdc{};
  bool fErase = false;  // the background still needs erasing (no class brush)
  RECT rcPaint;         // bounding box of the region being painted, client pixels
};

bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
bool ValidateRect(HWND hwnd, const RECT* rect);
// False when the update region is empty; *rect gets its bounding box.
bool GetUpdateRect(HWND hwnd, RECT* rect, bool erase);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
void UpdateWindow(HWND hwnd);

HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);  // 1 when released

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip);

}  // namespace tessaly
