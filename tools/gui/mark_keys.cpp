/*
 * Turns arrow keys into changes of three things that must stay in step: the input mark in client
 * pixels, the work record's rectangle in page pixels, and the current field. MoveByArrowKey
 * derives the step sizes from the font's client height and hands the key to MoveCurrentField,
 * MoveAcross or MoveUpOrDown. Each of these draws the mark once before changing it, which takes
 * the old one off, and once after, which shows the new one.
 */
#include "tools/gui/mark_keys.h"

#include "app/app_globals.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/virtual_keys.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "tools/field_sorting.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "tools/mark_steps.h"
#include "view/field_hit.h"
#include "view/gui/view_scrolling.h"
#include "view/paint_state.h"
#include "view/view_geometry.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

SIZE PageSize() { return SIZE{Doc().imageInfo.width, Doc().imageInfo.height}; }

// The sums are 32-bit and are cut to the 16-bit range: 32760 + 20 gives 32767 instead of wrapping
// round to a negative coordinate.
RECT Offset(const RECT& r, int32_t dx, int32_t dy) {
  return RECT{SaturateToInt16(r.left + dx), SaturateToInt16(r.top + dy), SaturateToInt16(r.right + dx),
              SaturateToInt16(r.bottom + dy)};
}

int32_t FontClientHeight() { return ClientHeightOf(CurrentAttrs().currentFont.lfHeight, ZoomDivisor(View())); }

void ScrollTo(int16_t scrollX, int16_t scrollY) {
  if (ScrollFormView(EditWindows().formView, scrollX, scrollY)) InvalidateRect(EditWindows().pageOverview, nullptr, true);
}

// Ctrl+arrow: the current field moves by (dx, dy) client pixels, its text
// not re-fitted; refused where its page rectangle would leave the page.
void MoveCurrentField(int32_t dx, int32_t dy) {
  EditingState& e = Editing();
  const RECT moved = Offset(e.inputMark, dx, dy);
  // The page rectangle moves by the page distance of the mark's corner and is not converted back
  // from client pixels, so rounding cannot change the field's size.
  const POINT distance = PageDistance(POINT{e.inputMark.left, e.inputMark.top}, POINT{moved.left, moved.top});
  const RECT page = Offset(e.workRecord.rect, distance.x, distance.y);
  // Tested before anything is drawn or stored, so a refused step leaves mark, record and field as
  // they were.
  if (!RectWithinPage(page, PageSize())) return;
  DrawInputMarkOnView();
  const RECT before = e.inputMark;
  e.inputMark = moved;
  e.workRecord.rect = page;
  SetFieldAttr(e.currentField, FieldAttr::Rect, &e.workRecord.rect);
  // The reading order follows the move, as after a drag.
  Doc().orderDirty = true;
  PostMessage(App().mainWindow, WM_COMMAND, SortCommandFor(Process().fieldSortMode), 0);
  Painting().repaintState = kRepaintToolMoving;
  InvalidateFieldArea(before);
  InvalidateFieldArea(e.inputMark);
  // Paints at once, while repaintState still says a tool is moving; a paint left to the message
  // loop would run after the state is back to normal.
  UpdateWindow(EditWindows().formView);
  Painting().repaintState = kRepaintNormal;
  DrawInputMarkOnView();
}

// After Left or Right: the bar is the place of a new field; the field left
// stops being current.
void BarMovedAcross(const RECT& bar) {
  EditingState& e = Editing();
  const RECT page = ClientRectToPage(bar);
  // A bar has no width, so both sides are page.left. Top and bottom stay as recorded, so sideways
  // steps cannot shift the line through rounding.
  e.workRecord.rect = RECT{page.left, e.workRecord.rect.top, page.left, e.workRecord.rect.bottom};
  if (HasCurrentField(e)) {
    e.currentField = -1;
    ReplaceEditText("");
    e.workRecord.dataHandle = 0;
  }
}

void MoveAcross(WPARAM key, int32_t step) {
  EditingState& e = Editing();
  const RECT mark = e.inputMark;
  RECT bar;
  if (key == VK_LEFT) {
    if (mark.left < 0) return;
    const int16_t x = SaturateToInt16(mark.left - step);
    bar = RECT{x, mark.top, x, mark.bottom};
  } else {
    if (mark.left >= FormViewClientSize().cx) return;
    // From an open field the bar goes just past the right edge, whatever the step: a mark from 40
    // to 90 gives a bar at 91.
    const int16_t x = HasCurrentField(e) ? SaturateToInt16(mark.right + 1) : SaturateToInt16(mark.left + step);
    bar = RECT{x, mark.top, x, mark.bottom};
  }
  DrawInputMarkOnView();
  e.inputMark = bar;
  BarMovedAcross(bar);
  DrawInputMarkOnView();
}

// Down or Up to the baseline `y` (client pixels): the view scrolls a view
// height first when y leaves it; with Shift the field there opens.
void MoveUpOrDown(WPARAM key, int32_t step, bool shift) {
  EditingState& e = Editing();
  const bool down = key == VK_DOWN;
  const int16_t y = SaturateToInt16(down ? e.inputMark.bottom + step : e.inputMark.bottom - step);
  // Kept in page pixels because the scroll below changes what client pixels mean; the baseline is
  // converted back afterwards.
  const POINT page = ClientPointToPage(POINT{e.inputMark.left, y});
  if (down ? page.y > PageSize().cy : page.y < 0) return;
  DrawInputMarkOnView();
  const SIZE client = FormViewClientSize();
  const int32_t zoom = ZoomDivisor(View());
  if (down && y >= client.cy)
    ScrollTo(View().scrollX, ViewHeightDown(View().scrollY, client.cy, zoom, PageSize().cy));
  else if (!down && y < 0)
    ScrollTo(View().scrollX, ViewHeightUp(View().scrollY, client.cy, zoom));
  const int16_t baseline = PagePointToClient(page).y;
  const int16_t left = e.inputMark.left;
  const int16_t pageLeft = e.workRecord.rect.left;
  // The bar stands on the baseline, font height plus 2 tall: baseline 200 with height 16 gives 182
  // to 200.
  e.inputMark = RECT{left, SaturateToInt16(baseline - FontClientHeight() - 2), left, baseline};
  e.currentField = shift ? FieldAtPoint(page) : int16_t(-1);
  if (HasCurrentField(e)) {
    OpenFieldForEditing(e.currentField);
  } else {
    const RECT bar = ClientRectToPage(e.inputMark);
    // The old page left is reused, so a run of Up and Down steps does not drift sideways through
    // conversion.
    e.workRecord.rect = RECT{pageLeft, bar.top, pageLeft, bar.bottom};
    e.workRecord.dataHandle = 0;
    ReplaceEditText("");
  }
  DrawInputMarkOnView();
}

}  // namespace

void MoveByArrowKey(WPARAM key, bool shift, bool ctrl) {
  EditingState& e = Editing();
  if (!HasInputMark(e)) return;
  const int32_t h = FontClientHeight();
  const int32_t across = HorizontalArrowStep(h, shift);
  const int32_t upDown = VerticalArrowStep(h, shift);
  // Ctrl without a current field falls through to the plain moves below.
  if (ctrl && HasCurrentField(e)) {
    switch (key) {
      case VK_LEFT: MoveCurrentField(-across, 0); break;
      case VK_RIGHT: MoveCurrentField(across, 0); break;
      case VK_UP: MoveCurrentField(0, -upDown); break;
      case VK_DOWN: MoveCurrentField(0, upDown); break;
      default: break;
    }
    return;
  }
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT: MoveAcross(key, across); break;
    case VK_UP:
    case VK_DOWN: MoveUpOrDown(key, upDown, shift); break;
    default: break;
  }
}

}  // namespace tessaly
