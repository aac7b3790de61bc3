/*
 * Carries bitmaps between the clipboard and the floating selection through a one-bit copy, so the
 * two do not share a handle. ImageSel() is the shared state: floating holds page pixels,
 * floatingView the same pixels scaled for display, and selection the client rectangle. Pasting
 * takes the image snapshot itself, while deleting expects it to be taken already. Scaling, drawing
 * and merging go through hooks that may be unset.
 */
#include "tools/gui/image_clipboard.h"

#include "app/app_globals.h"
#include "document/form_document.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/show_message.h"
#include "platform/clipboard/clipboard.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/cursor.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/image_undo.h"
#include "tools/image_selection.h"
#include "view/gui/view_marks.h"
#include "view/gui/view_painting.h"
#include "view/view_geometry.h"

namespace tessaly {
namespace {

constexpr uint16_t kStringImageTooWide = 32;   // "Image too large, cannot paste it!"
constexpr uint16_t kStringImageTooHigh = 33;
// Counted from the source: one bit deep, 800 by 640 pixels is 100 bytes times 640 rows, exactly
// 64000, and shows no wait cursor.
constexpr uint32_t kQuickCopyBytes = 64000;    // larger copies show the wait cursor

bool SizeOf(HBITMAP bitmap, BITMAP& info) {
  return !IsNull(bitmap) && GetObject(ToGdiObject(bitmap), int(sizeof info), &info) != 0 && info.bmWidth > 0 &&
         info.bmHeight > 0;
}

// A monochrome bitmap of `source`'s size holding its pixels (a colour
// source is reduced the way a blit onto a monochrome bitmap reduces it).
HBITMAP MonochromeCopy(HBITMAP source) {
  BITMAP info;
  if (!SizeOf(source, info)) return HBITMAP{};
  const bool slow = uint32_t(info.bmWidthBytes) * uint32_t(info.bmHeight) > kQuickCopyBytes;
  const HCURSOR before = slow ? SetCursor(LoadCursor(0, IDC_WAIT)) : HCURSOR{};
  HBITMAP copy = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
  HDC from = CreateCompatibleDC(HDC{});
  HDC to = CreateCompatibleDC(HDC{});
  const bool made = !IsNull(copy) && !IsNull(from) && !IsNull(to);
  if (made) {
    const HBITMAP oldFrom = SelectObject(from, source);
    const HBITMAP oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
    // A bitmap still selected into a context cannot be deleted, so both contexts get their old
    // ones back before the caller may delete the copy.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
  }
  if (!IsNull(from)) DeleteDC(from);
  if (!IsNull(to)) DeleteDC(to);
  if (!made && !IsNull(copy)) {
    DeleteObject(copy);
    copy = HBITMAP{};
  }
  if (slow) SetCursor(before);
  return copy;
}

void DeleteBitmap(HBITMAP& bitmap) {
  if (!IsNull(bitmap)) DeleteObject(bitmap);
  bitmap = HBITMAP{};
}

// A bitmap larger than the page is refused, with a message for each side
// that does not fit (shown once the clipboard is closed again).
HBITMAP ClipboardBitmapCopy() {
  if (!OpenClipboard(App().mainWindow)) return HBITMAP{};
  const HBITMAP source = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  BITMAP info;
  const bool found = SizeOf(source, info);
  const ImageInfo& page = Doc().imageInfo;
  const bool wide = found && info.bmWidth > page.width;
  const bool high = found && info.bmHeight > page.height;
  // The clipboard owns source and may drop it once closed, so the copy is made before closing and
  // source is not deleted.
  const HBITMAP copy = found && !wide && !high ? MonochromeCopy(source) : HBITMAP{};
  CloseClipboard();
  // A message box waits for the user, and other programs could not open the clipboard meanwhile if
  // it were still held.
  if (wide) ShowMessage(kStringImageTooWide, nullptr, MB_ICONEXCLAMATION);
  if (high) ShowMessage(kStringImageTooHigh, nullptr, MB_ICONEXCLAMATION);
  return copy;
}

}  // namespace

void CopyImageSelection() {
  // Made before the clipboard is opened and emptied, so a failed copy leaves the old contents
  // there.
  HBITMAP copy = MonochromeCopy(ImageSel().floating);
  if (IsNull(copy)) return;
  if (!OpenClipboard(App().mainWindow)) {
    DeleteObject(copy);
    return;
  }
  EmptyClipboard();
  // Once accepted, the bitmap belongs to the system and must not be deleted here; only a refused
  // one is still ours.
  if (!SetClipboardData(CF_BITMAP, static_cast<HANDLE>(copy))) DeleteObject(copy);
  CloseClipboard();
}

void PasteImage() {
  const EditingHooks& hooks = EditHooks();
  // Checked before the snapshot, so a paste that cannot start leaves the undo slot alone.
  if (!hooks.scaleBitmap || !Doc().pageImage) return;
  TakeImageUndo(kImageSnapshotPaste);
  HBITMAP pasted = ClipboardBitmapCopy();
  if (IsNull(pasted)) return;
  BITMAP info;
  SizeOf(pasted, info);
  ImageSelection& sel = ImageSel();
  const POINT corner = IsEmptyRect(sel.selection) ? POINT{0, 0} : POINT{sel.selection.left, sel.selection.top};
  RECT size{0, 0, int16_t(info.bmWidth), int16_t(info.bmHeight)};
  // The rectangle starts at 0, 0, so its mapped right and bottom are the display width and height:
  // 200 by 100 at corner 40, 30 gives 40, 30, 240, 130.
  MapRectPageClient(size, kPageToClient, 0, FormViewClientSize());
  sel.selection = RECT{corner.x, corner.y, SaturateToInt16(corner.x + size.right),
                       SaturateToInt16(corner.y + size.bottom)};
  sel.floating = pasted;
  sel.floatingView = hooks.scaleBitmap(pasted, size.right, size.bottom);
  if (PaintHooks().drawImageSelection) DrawOnFormView([](HDC dc) { PaintHooks().drawImageSelection(dc, true); });
}

void DeleteImageSelection() {
  ImageSelection& sel = ImageSel();
  if (EditHooks().stopMarching) EditHooks().stopMarching();
  const RECT area = sel.selection;
  if (!IsEmptyRect(area)) DrawOnFormView([&](HDC dc) { DrawInvertFrame(dc, area, true); });
  DeleteBitmap(sel.floating);
  DeleteBitmap(sel.floatingView);
  // Emptied before UpdateWindow paints at once, so the repaint finds no selection; area keeps the
  // old rectangle for it.
  sel.selection = RECT{};
  if (!IsEmptyRect(area)) {
    InvalidateRect(EditWindows().formView, &area, false);
    UpdateWindow(EditWindows().formView);
  }
  Doc().imageChanged = true;
}

void CommitFloatingSelection() {
  if (!IsNull(ImageSel().floating) && EditHooks().commitFloatingSelection) EditHooks().commitFloatingSelection();
}

}  // namespace tessaly
