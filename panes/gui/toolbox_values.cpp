// CHIHWNDPROC: the toolbox's value boxes showing the face, the size and the
// two spacings.
#include <string>

#include "document/current_attributes.h"
#include "document/form_document.h"
#include "panes/gui/status_bar.h"
#include "panes/gui/toolbox.h"
#include "panes/gui/toolbox_state.h"
#include "panes/toolbox_layout.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/window/message_queue.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tools/spacing_value.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

// Paints the toolbox's value boxes and answers clicks on them. They share one procedure and keep
// no state of their own: the control id picks the text, its alignment and the help line. The text
// is read from the current attributes at each paint, so a changed value appears once its box is
// invalidated. Presses on the face and size boxes open a drop list, and button releases are passed
// to the toolbox.
constexpr int16_t kTextInset = 4;
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct BoxText {
  std::string text;
  UINT align;
};

BoxText TextOf(int id) {
  const CurrentAttributes& attrs = CurrentAttrs();
  if (id == kFaceBox.id) return {std::string(FaceName(attrs.currentFont)), DT_LEFT};
  if (id == kSizeBox.id) return {std::to_string(attrs.currentPointSize), DT_RIGHT};
  if (id == kCharSpacingBox.id) return {SpacingText(attrs.currentCharSpacing), DT_RIGHT};
  if (id == kLineSpacingBox.id) return {SpacingText(attrs.currentLineSpacing), DT_RIGHT};
  // An unknown id gives empty text, and its zero alignment is the same as DT_LEFT.
  return {};
}

uint16_t HelpOf(int id) {
  for (const ValueBoxPlace& place : kValueBoxes)
    if (place.id == id) return place.help;
  return kToolboxHelpElsewhere;
}

void ButtonDown(HWND box) {
  const int id = GetDlgCtrlID(box);
  // A press is ignored during a spin, so no list can take the mouse capture that the spin relies
  // on.
  if (!Doc().documentOpen || Toolbox().spin != kSpinNone) return;
  if (id == kFaceBox.id || id == kSizeBox.id) OpenDropList(uint16_t(id));
}

}  // namespace

void PaintValueBox(HWND box) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(box, &ps);
  if (IsNull(dc)) return;
  RECT client;
  GetClientRect(box, &client);
  FillRect(dc, &client, FromGdiObject<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const BoxText shown = TextOf(GetDlgCtrlID(box));
  // The inset applies to both sides: a client area 60 wide leaves the text 4 to 56.
  RECT area{int16_t(client.left + kTextInset), client.top, int16_t(client.right - kTextInset), client.bottom};
  // Saving here lets RestoreDC take the shared font out of the context again, along with the
  // colour and background mode.
  const int saved = SaveDC(dc);
  if (!IsNull(Toolbox().font)) SelectObject(dc, Toolbox().font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kBlack);
  // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a face
  // name from being read as an underline mark.
  DrawText(dc, shown.text.c_str(), int(shown.text.size()), &area, shown.align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  RestoreDC(dc, saved);
  EndPaint(box, &ps);
}

LRESULT CHIHWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintValueBox(hwnd); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd); return 0;
    case WM_LBUTTONUP:
      // The toolbox gives the edit control the focus on every release.
      return SendMessage(GetParent(hwnd), message, wParam, lParam);
    case WM_SETCURSOR:
      ShowStatusHelp(HelpOf(GetDlgCtrlID(hwnd)));
      // The default handling offers this message to the parent first; the toolbox sees from wParam
      // that the pointer is over a box and leaves the help line alone.
      return DefWindowProc(hwnd, message, wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly
