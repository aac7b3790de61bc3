/*
 * Runs a modal box that shows the page image's size and the free memory and draws a bitmap of its
 * own. RunAboutDialog hands ABOUTPROC to DialogBox; the values are filled in once at
 * WM_INITDIALOG, while the picture is loaded and released again at each WM_PAINT, so nothing is
 * kept between messages.
 */
#include "dialogs/gui/about_dialog.h"

#include "dialogs/free_memory.h"
#include "document/form_document.h"
#include "platform/base/message_box_codes.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resource/load_bitmap.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"

namespace tessaly {

namespace {

void InitDialog(HWND dialog) {
  const ImageInfo& info = Doc().imageInfo;
  SetDlgItemInt(dialog, IDC_ABOUT_WIDTH, static_cast<uint16_t>(info.width), false);
  SetDlgItemInt(dialog, IDC_ABOUT_HEIGHT, static_cast<uint16_t>(info.height), false);
  SetDlgItemText(dialog, IDC_ABOUT_MEMORY, FreeMemoryText(GetFreeSpace(0)).c_str());
}

void PaintPicture(HWND dialog) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  HBITMAP picture = LoadBitmap(GetWindowWord(dialog, GWW_HINSTANCE), IDB_ABOUT_PICTURE);
  BITMAP size;
  if (!IsNull(picture) && GetObject(ToGdiObject(picture), sizeof size, &size)) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP old = SelectObject(memory, picture);
    BitBlt(dc, kAboutPictureX, kAboutPictureY, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
    // The old bitmap goes back first: a bitmap must not be deleted while it is selected into a
    // device context.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  if (!IsNull(picture)) DeleteObject(picture);
  // Reached without a picture too, since BeginPaint must be paired with EndPaint.
  EndPaint(dialog, &ps);
}

}  // namespace

int ABOUTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return 1;
    case WM_PAINT: PaintPicture(dialog); return 1;
    case WM_COMMAND:
      if (wParam == IDOK) EndDialog(dialog, 1);
      return 1;
    default: return 0;
  }
}

void RunAboutDialog(HWND owner) {
  const HINSTANCE instance = GetWindowWord(owner, GWW_HINSTANCE);
  DLGPROC proc = MakeProcInstance(&ABOUTPROC, instance);
  DialogBox(instance, IDD_ABOUT, owner, proc);
  // DialogBox returns only once the dialog has ended, so no message can still need the procedure
  // here.
  FreeProcInstance(proc);
}

}  // namespace tessaly
