/*
 * Draws the text of form fields and sizes fields to their text. DrawAllFields picks the live text
 * fields that meet the page rectangle; DrawField locks a field's text, selects its font and
 * background mode, and hands over to the line or column routine, which rely on both being set.
 * FitFieldToText works the other way, measuring the text and writing the rectangle. The drawing
 * routines put back the context state they change, so one field's settings do not leak into the
 * next.
 */
#include "view/gui/field_text.h"

#include <algorithm>
#include <cstring>

#include "document/field_table.h"
#include "document/process_globals.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "view/field_chars.h"
#include "view/gui/field_font.h"

namespace tessaly {
namespace {

constexpr COLORREF kViewTextColour = RGB(255, 0, 0);
constexpr COLORREF kPrintTextColour = RGB(0, 0, 0);
constexpr char kTwoByteSample[] = "\xB1\x71";

COLORREF TextColourOf(int colourMode) { return colourMode == kTextColourView ? kViewTextColour : kPrintTextColour; }

int ExtentWidth(HDC dc, const char* text, int count) { return LOWORD(GetTextExtent(dc, text, count)); }

// The text block of a record, locked while the object lives; length() is the
// record's text length kept within the block's NUL-terminated text.
class FieldText {
public:
  explicit FieldText(const FieldRecord& record)
      : block_(record.dataHandle), text_(static_cast<const char*>(GlobalLock(block_))) {
    // A stored length of 50 over a block holding three characters and a NUL becomes 3, and a
    // negative one becomes 0. The block size bounds the search when there is no NUL.
    if (text_) length_ = std::clamp<int>(record.textLength, 0, int(strnlen(text_, GlobalSize(block_))));
  }
  ~FieldText() {
    if (text_) GlobalUnlock(block_);
  }
  FieldText(const FieldText&) = delete;
  FieldText& operator=(const FieldText&) = delete;
  const char* data() const { return text_; }
  int length() const { return length_; }

private:
  HGLOBAL block_;
  const char* text_;
  int length_ = 0;
};

// Spreads the text to the field's width: the character extra for `chars`
// characters of a text `textWidth` wide in a field `fieldWidth` wide.
int SpreadExtra(int fieldWidth, int textWidth, int chars) {
  // A field 100 wide with a text 80 wide of 10 characters gives 2 each. With a text 105 wide, -5 /
  // 10 truncates to 0, so the further 1 taken off is what makes it fit: 105 - 10 = 95. `chars`
  // must not be 0.
  int extra = (fieldWidth - textWidth) / chars;
  return textWidth < fieldWidth ? extra : extra - 1;
}

}  // namespace

void DrawTextLine(HDC dc, const char* text, int length, const RECT& rect, int colourMode) {
  if (!text || length <= 0) return;
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  const int x = rect.left + 1;
  const int y = rect.bottom - metrics.tmHeight;
  // Measured before the new extra is set, because GetTextExtent includes the context's current
  // character extra in the width.
  const int textWidth = ExtentWidth(dc, text, length);
  const int fieldWidth = rect.right - rect.left;
  const int counted = CharCount(text, length);
  // Two-byte characters count once; a text ending in a NUL before `length` counts what it holds.
  const int chars = counted != length ? counted : length;
  // A text that starts with a NUL counts 0, which SpreadExtra would divide by.
  if (chars <= 0) return;
  const int oldExtra = SetTextCharacterExtra(dc, SpreadExtra(fieldWidth, textWidth, chars));
  const COLORREF oldColour = SetTextColor(dc, TextColourOf(colourMode));
  TextOut(dc, x, y, text, length);
  SetTextColor(dc, oldColour);
  SetTextCharacterExtra(dc, oldExtra);
}

void DrawTextColumn(HDC dc, const char* text, int length, const RECT& rect, int colourMode, int spacing) {
  if (!text || length <= 0) return;
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  const COLORREF oldColour = SetTextColor(dc, TextColourOf(colourMode));
  int y = rect.top;
  for (int i = 0; i < length && text[i] != 0; y += metrics.tmHeight + spacing) {
    if (StartsTwoByteChar(static_cast<uint8_t>(text[i]))) {
      if (i + 1 >= length || text[i + 1] == 0) break;
      TextOut(dc, rect.left, y, text + i, 2);
      i += 2;
    } else {
      // With a widest cell of 16, a character 6 wide starts (16 - 6) / 2 = 5 units in from the
      // left edge.
      const int x = rect.left + (metrics.tmMaxCharWidth - ExtentWidth(dc, text + i, 1)) / 2;
      TextOut(dc, x, y, text + i, 1);
      i += 1;
    }
  }
  SetTextColor(dc, oldColour);
}

void DrawField(HDC dc, const FieldRecord& record) {
  FieldText text(record);
  if (!text.data()) return;
  HFONT font = CreateFieldFont(dc, record.font);
  if (IsNull(font)) return;
  HFONT oldFont = SelectObject(dc, font);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  if (record.vertical)
    DrawTextColumn(dc, text.data(), text.length(), record.rect, kTextColourView, record.charSpacing);
  else
    DrawTextLine(dc, text.data(), text.length(), record.rect, kTextColourView);
  SetBkMode(dc, oldMode);
  // The old font goes back first, since a font should not be deleted while it is selected.
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

void DrawAllFields(HDC dc, const RECT& pageRect) {
  ForEachLiveField([&](int16_t index) {
    FieldRecord record;
    if (!GetFieldAttr(index, FieldAttr::Record, &record)) return;
    const RECT& r = record.rect;
    // The comparisons are strict, so a field that only touches the page rectangle's edge, or has
    // an empty rectangle, is passed over.
    const bool meets = std::max(r.left, pageRect.left) < std::min(r.right, pageRect.right) &&
                       std::max(r.top, pageRect.top) < std::min(r.bottom, pageRect.bottom);
    if (meets && record.dataHandle && record.kind == kFieldKindText) DrawField(dc, record);
  });
}

void FitFieldToText(HDC ic, FieldRecord& record) {
  FieldText text(record);
  if (!text.data()) return;
  HFONT font = CreateFontIndirect(&record.font);
  if (IsNull(font)) return;
  HFONT oldFont = SelectObject(ic, font);
  RECT& r = record.rect;
  if (!record.vertical) {
    // Tenths of a point at the reference resolution; spacing is never negative.
    const uint32_t extra = uint32_t(uint16_t(record.charSpacing)) * uint32_t(uint16_t(Process().referenceDpi)) / 720u;
    const int oldExtra = SetTextCharacterExtra(ic, int(extra));
    const uint32_t extent = GetTextExtent(ic, text.data(), text.length());
    r.right = int16_t(r.left + LOWORD(extent));
    r.bottom = int16_t(r.top + HIWORD(extent));
    SetTextCharacterExtra(ic, oldExtra);
  } else {
    TEXTMETRIC metrics;
    GetTextMetrics(ic, &metrics);
    const int chars = CharCount(text.data(), text.length());
    // Fewer characters than bytes means at least one complete pair: 4 bytes with one pair count 3.
    // A lone lead byte at the end counts as one character for one byte, so it does not set this.
    const bool twoByte = chars != int(strnlen(text.data(), size_t(text.length())));
    const int width = twoByte ? ExtentWidth(ic, kTwoByteSample, 2) : metrics.tmMaxCharWidth;
    r.right = int16_t(r.left + width + 2);
    r.bottom = int16_t(r.top + (metrics.tmHeight + record.charSpacing) * chars);
  }
  SelectObject(ic, oldFont);
  DeleteObject(font);
}

}  // namespace tessaly
