/*
 * Carries a change of the current attributes to the fields. The active tool decides the target,
 * and ApplyAttribute passes the change to the current field or to the selected ones, where the
 * record is read, altered and stored back and its area invalidated at the old and the new place. A
 * snapshot is taken before the first field is altered, unless GroupNextChange has set the flag
 * that lets one change share the snapshot already taken. Callers update CurrentAttrs() first,
 * because the values are read from there.
 */
#include "tools/gui/attribute_changes.h"

#include <vector>

#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/state_reset.h"
#include "tools/field_selection.h"
#include "tools/field_sorting.h"
#include "tools/gui/edit_undo.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/selection_frames.h"
#include "view/gui/field_text.h"
#include "view/view_geometry.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

struct AttributeChangeState {
  bool grouped = false;  // the next change belongs to the snapshot just taken
};

AttributeChangeState& Changes() {
  static AttributeChangeState instance;
  return instance;
}

// The flag is used up by the first change that gets here, so the one after it takes a snapshot
// again.
void TakeSnapshotUnlessGrouped() {
  if (Changes().grouped) {
    Changes().grouped = false;
    return;
  }
  TakeSnapshot(kSnapshotAttributes);
}

void ApplyToCurrentField(AttributeKind kind) {
  EditingState& e = Editing();
  FieldRecord record;
  // A record that cannot be read ends the change before the snapshot, so neither the undo state
  // nor the modified flag is touched.
  if (!GetFieldAttr(e.currentField, FieldAttr::Record, &record)) return;
  TakeSnapshotUnlessGrouped();
  Doc().modified = true;
  // Has to come before inputMark moves: the mark is drawn once at its old place here and once at
  // the new one below.
  DrawInputMarkOnView();
  const RECT oldArea = PageRectToClient(record.rect);
  const CurrentAttributes& attrs = CurrentAttrs();
  WriteAttribute(record, kind, attrs);
  // workRecord gets the same attribute and later the refitted rectangle, so it stays in step with
  // the stored record.
  WriteAttribute(e.workRecord, kind, attrs);
  if (RefitsField(kind)) FitFieldToText(EditWindows().referenceDevice, record);
  SetFieldAttr(e.currentField, FieldAttr::Record, &record);
  e.workRecord.rect = record.rect;
  e.inputMark = PageRectToClient(record.rect);
  InvalidateFieldArea(oldArea);
  InvalidateFieldArea(e.inputMark);
  DrawInputMarkOnView();
}

// One selected field's change, its frame erased before and drawn after.
template <typename Change>
void ChangeSelectedField(int16_t index, Change change) {
  FieldRecord record;
  if (!GetFieldAttr(index, FieldAttr::Record, &record)) return;
  DrawSelectionFrameOnView(index);
  InvalidateFieldArea(PageRectToClient(record.rect));
  change(record);
  SetFieldAttr(index, FieldAttr::Record, &record);
  InvalidateFieldArea(PageRectToClient(record.rect));
  DrawSelectionFrameOnView(index);
}

// Line spacing on a selection: the fields stand one below the other in the
// order they were selected, the first where it is, each the line spacing
// below the one before; the list is then put in top-down order, whatever
// the sort mode, so the new column reads from the top.
void RestackSelection() {
  std::vector<int16_t> indexes;
  std::vector<RECT> rects;
  // Indexes and rectangles are gathered in step, so rects[i] belongs to indexes[i] even when an
  // unreadable record is skipped.
  ForEachSelected([&](int16_t index) {
    FieldRecord record;
    if (!GetFieldAttr(index, FieldAttr::Record, &record)) return;
    indexes.push_back(index);
    rects.push_back(record.rect);
  });
  const int16_t spacing = CurrentAttrs().currentLineSpacing;
  RestackRects(rects, spacing);
  for (size_t i = 0; i < indexes.size(); ++i) {
    ChangeSelectedField(indexes[i], [&](FieldRecord& record) {
      record.rect = rects[i];
      record.lineSpacing = spacing;
    });
  }
  // Sorting must wait until here, since the indexes collected above refer to the list order before
  // it.
  SortFields(kSortModeTopDown);
}

void ApplyToSelection(AttributeKind kind) {
  TakeSnapshotUnlessGrouped();
  Doc().modified = true;
  if (kind == AttributeKind::LineSpacing) {
    RestackSelection();
    return;
  }
  const CurrentAttributes& attrs = CurrentAttrs();
  ForEachSelected([&](int16_t index) {
    ChangeSelectedField(index, [&](FieldRecord& record) {
      WriteAttribute(record, kind, attrs);
      // Refits whatever the kind, where the current field asks RefitsField first.
      FitFieldToText(EditWindows().referenceDevice, record);
    });
  });
}

bool SelectionOnly(AttributeKind kind) { return kind == AttributeKind::Smaller || kind == AttributeKind::Larger; }

void ResetState() { Changes() = AttributeChangeState{}; }

const StateReset kReset{"attribute changes", ResetStage::Subsystems, ResetState};

}  // namespace

AttributeTarget TargetInHand() {
  switch (Painting().activeTool) {
    case kToolInputData:
      return HasCurrentField(Editing()) ? AttributeTarget::CurrentField : AttributeTarget::Nothing;
    case kToolSelectField:
      return SelectionCount() > 0 ? AttributeTarget::Selection : AttributeTarget::Nothing;
    default:
      return AttributeTarget::Nothing;
  }
}

int SelectedFieldCount() { return Painting().activeTool == kToolSelectField ? SelectionCount() : 0; }

bool ApplyAttribute(AttributeKind kind) {
  switch (TargetInHand()) {
    case AttributeTarget::CurrentField:
      // False here leaves the template alone too, since ApplyAttributeOrTemplate writes it only
      // without a current field.
      if (SelectionOnly(kind)) return false;
      ApplyToCurrentField(kind);
      return true;
    case AttributeTarget::Selection:
      ApplyToSelection(kind);
      return true;
    case AttributeTarget::Nothing:
      return false;
  }
  return false;
}

void ApplyAttributeOrTemplate(AttributeKind kind) {
  if (ApplyAttribute(kind)) return;
  if (Painting().activeTool == kToolInputData && !HasCurrentField(Editing()))
    WriteAttribute(Editing().workRecord, kind, CurrentAttrs());
}

void FitTemplateToHeight(int16_t height) {
  EditingState& e = Editing();
  e.workRecord.font.lfHeight = height;
  if (!HasInputMark(e)) return;
  DrawInputMarkOnView();
  // With the bottom at 500, a height of 50 puts the top at 450; the subtraction is done in 32 bits
  // before the result is brought into the 16-bit range.
  e.workRecord.rect.top = SaturateToInt16(int32_t(e.workRecord.rect.bottom) - height);
  e.inputMark = PageRectToClient(e.workRecord.rect);
  DrawInputMarkOnView();
}

void GroupNextChange() { Changes().grouped = true; }

bool GroupedChangePending() { return Changes().grouped; }

void ResetAttributeChanges() { ResetState(); }

}  // namespace tessaly
