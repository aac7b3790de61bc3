/*
 * Draws the form's live text fields on a printer context. DrawFieldTexts fetches each record into
 * a local copy, scales that copy if asked and skips it when it misses the clip, then hands it to
 * DrawFieldText, which locks the text and draws it as a line or a column. The document's own
 * rectangles and fonts therefore stay unscaled.
 */
#include "output/gui/field_print.h"

#include <algorithm>
#include <cstring>

#include "document/field_table.h"
#include "document/form_document.h"
#include "output/print_scaling.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "view/gui/field_text.h"

namespace tessaly {
namespace {

RECT Shifted(RECT r, int dx, int dy) {
  // The sums are cut to 16 bits, so shifted edges must stay within -32768 to 32767.
  r.left = int16_t(r.left + dx);
  r.right = int16_t(r.right + dx);
  r.top = int16_t(r.top + dy);
  r.bottom = int16_t(r.bottom + dy);
  return r;
}

bool Meets(const RECT& a, const RECT& b) {
  // Strict comparison: a rectangle ending at 100 does not meet one starting at 100, and an empty
  // one meets nothing.
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

void DrawFieldText(HDC dc, const FieldRecord& field, int dx, int dy) {
  const auto* text = static_cast<const char*>(GlobalLock(field.dataHandle));
  if (!text) return;
  // The record's length, kept within the block's NUL-terminated text.
  const int length = std::clamp<int>(field.textLength, 0, int(strnlen(text, GlobalSize(field.dataHandle))));
  // Empty text gets no font, which skips the drawing but still reaches the unlock.
  const HFONT font = length > 0 ? CreateFontIndirect(&field.font) : HFONT{};
  if (!IsNull(font)) {
    const RECT rect = Shifted(field.rect, dx, dy);
    const HFONT oldFont = SelectObject(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (field.vertical)
      DrawTextColumn(dc, text, length, rect, kTextColourPrint, field.charSpacing);
    else
      DrawTextLine(dc, text, length, rect, kTextColourPrint);
    SetBkMode(dc, oldMode);
    // The font has to be out of the context before it can be deleted.
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  GlobalUnlock(field.dataHandle);
}

void DrawFieldTexts(HDC dc, const RECT& clip, int dx, int dy, int32_t scale) {
  const int32_t imgRes = ImageResolution(Doc().xDpi, Doc().yDpi);
  ForEachLiveField([&](int16_t index) {
    FieldRecord field;
    if (!GetFieldAttr(index, FieldAttr::Record, &field)) return;
    if (!field.dataHandle || field.kind != kFieldKindText) return;
    if (scale == 0) {
      DrawFieldText(dc, field, dx, dy);
      return;
    }
    ScaleFieldRecord(field, scale, imgRes);
    if (Meets(Shifted(field.rect, dx, dy), clip)) DrawFieldText(dc, field, dx, dy);
  });
}

}  // namespace tessaly
