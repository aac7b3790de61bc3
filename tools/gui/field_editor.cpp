#include "tools/gui/field_editor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "tools/font_list.h"
#include "tools/font_units.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/toolbox_repaint.h"
#include "tools/mark_steps.h"
#include "view/field_hit.h"
#include "view/gui/field_text.h"
#include "view/gui/view_scrolling.h"
#include "view/view_geometry.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

constexpr int16_t kAreaGrow = 1;
constexpr int16_t kAreaGrowRight = 16;  // room for text spread past the field's right edge
constexpr uint8_t kDeletedFlag = kSlotDeleted;

// The edit control's text, at most 254 bytes.
std::string EditText() {
  char buffer[kFieldTextMaxBytes + 1] = {};
  const int length = GetWindowText(EditWindows().editControl, buffer, sizeof buffer);
  return std::string(buffer, size_t(std::clamp(length, 0, kFieldTextMaxBytes)));
}

// Puts `text` and its NUL into `block`, first making the block big enough
// (a block read from a form file may be of any size).
bool StoreText(HGLOBAL& block, const std::string& text) {
  const uint32_t needed = std::max<uint32_t>(kTextBlockBytes, uint32_t(text.size()) + 1);
  if (!block) {
    block = GlobalAlloc(GHND, needed);
  } else if (GlobalSize(block) < needed) {
    HGLOBAL grown = GlobalReAlloc(block, needed, GHND);
    if (!grown) return false;
    block = grown;
  }
  char* bytes = LockAs<char>(block);
  if (!bytes) return false;
  std::memset(bytes, 0, GlobalSize(block));
  std::memcpy(bytes, text.data(), text.size());
  GlobalUnlock(block);
  return true;
}

// The text of a record's block, its length kept within the block's NUL.
std::string RecordText(const FieldRecord& record) {
  const char* bytes = LockAs<const char>(record.dataHandle);
  if (!bytes) return {};
  const size_t length = std::min<size_t>(size_t(std::max<int16_t>(record.textLength, 0)),
                                         strnlen(bytes, GlobalSize(record.dataHandle)));
  std::string text(bytes, length);
  GlobalUnlock(record.dataHandle);
  return text;
}

void FitToText(FieldRecord& record) { FitFieldToText(EditWindows().referenceDevice, record); }

// Typing emptied the current field: it is deleted as Clear deletes, and
// stays deleted (typing takes no undo snapshot).
void DeleteCurrentField() {
  EditingState& e = Editing();
  uint8_t flags = kDeletedFlag;
  SetFieldAttr(e.currentField, FieldAttr::Flags, &flags);
  Doc().liveCount = int16_t(Doc().liveCount - 1);
  Doc().deletedPresent = true;
  e.currentField = -1;
}

void CommitToCurrentField(const std::string& text) {
  EditingState& e = Editing();
  FieldRecord stored;
  GetFieldAttr(e.currentField, FieldAttr::Record, &stored);
  const bool sameText = stored.dataHandle == e.workRecord.dataHandle && RecordText(stored) == text;
  if (!StoreText(e.workRecord.dataHandle, text)) return;
  e.workRecord.textLength = int16_t(text.size());
  InvalidateFieldArea(e.inputMark);
  if (text.empty()) {
    DeleteCurrentField();
    return;
  }
  FitToText(e.workRecord);
  // A commit that changes nothing (Enter over a field) leaves the form unmodified.
  if (!sameText || !(stored == e.workRecord)) SetFieldAttr(e.currentField, FieldAttr::Record, &e.workRecord);
  e.inputMark = PageRectToClient(e.workRecord.rect);
  InvalidateFieldArea(e.inputMark);
}

// A new field at the bar. An empty text creates nothing and takes no block;
// a field that cannot be added gives its block back.
void CommitNewField(const std::string& text) {
  EditingState& e = Editing();
  if (text.empty()) return;
  HGLOBAL block = 0;
  if (!StoreText(block, text)) return;
  e.workRecord.dataHandle = block;
  e.workRecord.textLength = int16_t(text.size());
  FitToText(e.workRecord);
  const int16_t index = AddField(e.workRecord);
  if (index < 0) {
    GlobalFree(block);
    e.workRecord.dataHandle = 0;
    return;
  }
  e.currentField = index;
  e.inputMark = PageRectToClient(e.workRecord.rect);
  InvalidateFieldArea(e.inputMark);
}

SIZE PageSize() { return SIZE{Doc().imageInfo.width, Doc().imageInfo.height}; }

}  // namespace

void CommitText() {
  EditingState& e = Editing();
  if (!HasInputMark(e)) return;
  DrawInputMarkOnView();
  const std::string text = EditText();
  if (HasCurrentField(e))
    CommitToCurrentField(text);
  else
    CommitNewField(text);
  DrawInputMarkOnView();
}

// Without the toolbox the current attributes stay as they are: nothing
// would show them.
void MakeFieldAttributesCurrent(int16_t index) {
  FieldRecord record;
  if (!IsWindow(EditWindows().toolbox) || !GetFieldAttr(index, FieldAttr::Record, &record)) return;
  CurrentAttributes& attrs = CurrentAttrs();
  attrs.currentFont = record.font;
  attrs.currentPointSize = int16_t(PointsFromHeight(record.font.lfHeight, FontResolution()));
  const int16_t face = FindFaceExact(FaceName(record.font));
  if (face >= 0) attrs.currentFaceIndex = face;
  attrs.currentCharSpacing = record.charSpacing;
  attrs.currentLineSpacing = record.lineSpacing;
  RepaintToolboxAttributes();
}

void OpenFieldForEditing(int16_t index) {
  EditingState& e = Editing();
  MakeFieldAttributesCurrent(index);
  if (!GetFieldAttr(index, FieldAttr::Record, &e.workRecord)) return;
  e.inputMark = PageRectToClient(e.workRecord.rect);
  ReplaceEditText(RecordText(e.workRecord));
}

void InvalidateFieldArea(const RECT& clientRect) {
  const RECT area{SaturateToInt16(clientRect.left - kAreaGrow), SaturateToInt16(clientRect.top - kAreaGrow),
                  SaturateToInt16(clientRect.right + kAreaGrowRight), SaturateToInt16(clientRect.bottom + kAreaGrow)};
  InvalidateRect(EditWindows().formView, &area, false);
}

std::string FieldText(int16_t index) {
  FieldRecord record;
  if (!GetFieldAttr(index, FieldAttr::Record, &record)) return {};
  return RecordText(record);
}

bool WriteFieldText(int16_t index, std::string_view text) {
  FieldRecord record;
  if (!GetFieldAttr(index, FieldAttr::Record, &record)) return false;
  const std::string kept(text.substr(0, kFieldTextMaxBytes));
  if (!StoreText(record.dataHandle, kept)) return false;
  record.textLength = int16_t(kept.size());
  FitToText(record);
  return SetFieldAttr(index, FieldAttr::Record, &record);
}

void ReplaceEditText(std::string_view text) {
  EditingState& e = Editing();
  e.typingEnabled = false;
  const std::string copy(text);
  SetWindowText(EditWindows().editControl, copy.c_str());
  e.typingEnabled = true;
}

// The line advance is counted in page pixels from the mark's page place
// (workRecord's rectangle), so lines typed with Enter stand exactly one font
// height plus the line spacing apart at every scale.
void EnterNextLine() {
  EditingState& e = Editing();
  const HWND view = EditWindows().formView;
  CommitText();
  UpdateWindow(view);
  const CurrentAttributes& attrs = CurrentAttrs();
  const RECT from = e.workRecord.rect;
  const POINT nextPage{from.left, SaturateToInt16(from.bottom + attrs.currentFont.lfHeight + attrs.currentLineSpacing)};
  const int16_t found = FieldAtPoint(nextPage);
  if (nextPage.y >= PageSize().cy) return;

  DrawInputMarkOnView();
  RECT client{};
  GetClientRect(view, &client);
  int32_t barHeight = from.bottom - from.top;
  if (PagePointToClient(nextPage).y > client.bottom) {
    const int16_t scrollY =
        HalfViewDown(View().scrollY, client.bottom - client.top + 1, ZoomDivisor(View()), PageSize().cy);
    if (ScrollFormView(view, View().scrollX, scrollY)) InvalidateRect(EditWindows().pageOverview, nullptr, true);
    barHeight = attrs.currentFont.lfHeight;
  }
  const RECT bar{nextPage.x, SaturateToInt16(nextPage.y - barHeight), nextPage.x, nextPage.y};
  e.inputMark = PageRectToClient(bar);
  if (found == -1) {
    e.currentField = -1;
    e.workRecord.rect = bar;
    ReplaceEditText("");
    e.workRecord.dataHandle = 0;
  } else {
    e.currentField = found;
    OpenFieldForEditing(found);
  }
  DrawInputMarkOnView();
}

}  // namespace tessaly
