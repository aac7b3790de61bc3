#include "app/gui/form_view_window.h"

#include "platform/window/window.h"
#include "view/gui/view_painting.h"

namespace tessaly {

LRESULT FPPAINTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PaintView(hwnd);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace tessaly
