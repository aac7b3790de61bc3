/*
 * Moves field texts between the form and the desktop clipboard. Copy and Cut gather text through
 * FieldText and hand it to PlaceText. Paste reads the clipboard first and closes it again, then
 * sends the text to the Galley, to the input mark or into a new field. Both routes into the form
 * work through the shared workRecord, inputMark and currentField, and take an undo snapshot.
 */
#include "tools/gui/field_clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/app_globals.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "platform/base/global_memory.h"
#include "platform/clipboard/clipboard.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tools/field_selection.h"
#include "tools/galley_pieces.h"
#include "tools/gui/edit_undo.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/galley.h"
#include "view/gui/field_text.h"

namespace tessaly {
namespace {

constexpr uint32_t kCopyBlockBytes = 256;  // Copy of one field: room for any field's text
constexpr POINT kPastePoint{20, 20};       // where a pasted text without a mark lands (client)
constexpr char kPieceSeparator = '\t';

// Puts `text` on the clipboard as CF_TEXT in a block of at least `bytes`.
void PlaceText(const std::string& text, uint32_t bytes) {
  // The text's NUL is counted in, and GHND zero-fills the block, so copying the bare bytes is
  // enough. With 256 asked for, a 10-byte text gets 256 bytes and a 300-byte text gets 301.
  const uint32_t size = std::max<uint32_t>(bytes, uint32_t(text.size()) + 1);
  HGLOBAL block = GlobalAlloc(GHND, size);
  char* out = LockAs<char>(block);
  if (!out) {
    if (block) GlobalFree(block);
    return;
  }
  std::memcpy(out, text.data(), text.size());
  GlobalUnlock(block);
  if (!OpenClipboard(App().mainWindow)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  // Once SetClipboardData succeeds the system owns the block, so it is freed here only on failure.
  if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  CloseClipboard();
}

bool FieldIsLive(int16_t index) {
  uint8_t flags = 0;
  return GetFieldAttr(index, FieldAttr::Flags, &flags) && !(flags & kSlotDeleted);
}

// The clipboard's text, or nothing. `refused` tells a text the desktop
// offers but the code page cannot hold.
bool ClipboardText(std::string& text, bool& refused) {
  refused = false;
  if (!OpenClipboard(App().mainWindow)) return false;
  const HANDLE block = GetClipboardData(CF_TEXT);
  const char* bytes = block ? LockAs<const char>(block) : nullptr;
  if (bytes) {
    // The search for the NUL stops at the block's size, so a block without one is not read past
    // its end.
    text.assign(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
  } else {
    refused = IsClipboardFormatAvailable(CF_TEXT);
  }
  CloseClipboard();
  return bytes != nullptr;
}

void PasteAsNewField(const std::string& text) {
  EditingState& e = Editing();
  e.inputMark = RECT{kPastePoint.x, kPastePoint.y, kPastePoint.x, kPastePoint.y};
  InitNewFieldTemplate(e.workRecord);
  // The mark is kept in client pixels but the record's rectangle in page pixels, hence the
  // conversion.
  const POINT page = ClientPointToPage(kPastePoint);
  e.workRecord.rect = RECT{page.x, page.y, page.x, page.y};
  HGLOBAL block = GlobalAlloc(GHND, kTextBlockBytes);
  char* bytes = LockAs<char>(block);
  if (!bytes) {
    if (block) GlobalFree(block);
    e.inputMark = RECT{-1, -1, -1, -1};
    return;
  }
  // PasteText has cut the text to 254 bytes, so it fits the 255-byte block with a zero left as its
  // NUL.
  std::memcpy(bytes, text.data(), text.size());
  GlobalUnlock(block);
  e.workRecord.dataHandle = block;
  e.workRecord.textLength = int16_t(text.size());
  FitFieldToText(EditWindows().referenceDevice, e.workRecord);
  const int16_t index = AddField(e.workRecord);
  if (index < 0) {
    // No field took the block, so it is freed and workRecord lets go of the handle. The mark
    // returns to none, as it was before the paste.
    GlobalFree(block);
    e.workRecord.dataHandle = 0;
    e.workRecord.textLength = 0;
    e.inputMark = RECT{-1, -1, -1, -1};
    return;
  }
  e.currentField = index;
  TakeSnapshot(kSnapshotPasteField);
  e.inputMark = PageRectToClient(e.workRecord.rect);
  ReplaceEditText(text);
  InvalidateFieldArea(e.inputMark);
  // Drawn before the repaint, which draws the mark again over its area as
  // after a commit; drawn after it, the second stroke would wipe it out.
  DrawInputMarkOnView();
  UpdateWindow(EditWindows().formView);
}

void PasteAtMark(const std::string& text) {
  // Must come before the commit, which overwrites the field's text block in place.
  TakeSnapshot(kSnapshotPasteText);
  // CommitText takes its text from the edit control, so the pasted text has to be put there first.
  ReplaceEditText(text);
  CommitText();
  UpdateWindow(EditWindows().formView);
}

}  // namespace

bool ClipboardOffers(ClipboardKind kind) {
  return IsClipboardFormatAvailable(kind == ClipboardKind::Text ? CF_TEXT : CF_BITMAP);
}

bool ClipboardOpens() {
  if (!OpenClipboard(App().mainWindow)) return false;
  CloseClipboard();
  return true;
}

void CopyCurrentFieldText(bool forCut) {
  const int16_t current = Editing().currentField;
  if (current < 0) return;
  const std::string text = FieldText(current);
  PlaceText(text, forCut ? uint32_t(text.size()) + 1 : kCopyBlockBytes);
}

void CopySelectionTexts(bool forCut) {
  std::string joined;
  bool first = true;
  ForEachSelected([&](int16_t index) {
    if (!FieldIsLive(index)) return;
    const std::string text = FieldText(index);
    // Texts "A", "" and "B" are copied as A, two tabs, B, but cut as A, one tab, B. The separate
    // `first` flag is needed because `joined` can still be empty after an empty first piece.
    if (forCut && text.empty()) return;
    if (!first) joined += kPieceSeparator;
    joined += text;
    first = false;
  });
  PlaceText(joined, uint32_t(joined.size()) + 1);
}

void PasteText() {
  std::string text;
  bool refused = false;
  if (!ClipboardText(text, refused)) {
    if (refused) MessageBeep(0);
    return;
  }
  if (text.empty()) return;
  // Tested before the cut to 254 bytes, so the Galley receives the whole text.
  if (NeedsGalley(text)) {
    OpenGalley(text);
    return;
  }
  text.resize(std::min<size_t>(text.size(), kFieldTextMaxBytes));
  if (HasInputMark(Editing()))
    PasteAtMark(text);
  else
    PasteAsNewField(text);
}

}  // namespace tessaly
