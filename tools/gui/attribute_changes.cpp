#include "tools/gui/attribute_changes.h"

#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "platform/base/state_reset.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "view/gui/field_text.h"
#include "view/view_geometry.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

constexpr int16_t kSnapshotAttributes = 5;

struct AttributeChangeState {
  bool grouped = false;  // the next change belongs to the snapshot just taken
};

AttributeChangeState& Changes() {
  static AttributeChangeState instance;
  return instance;
}

void TakeSnapshotUnlessGrouped() {
  if (Changes().grouped) {
    Changes().grouped = false;
    return;
  }
  if (EditHooks().takeFieldSnapshot) EditHooks().takeFieldSnapshot(kSnapshotAttributes);
}

void ApplyToCurrentField(AttributeKind kind) {
  EditingState& e = Editing();
  FieldRecord record;
  if (!GetFieldAttr(e.currentField, FieldAttr::Record, &record)) return;
  TakeSnapshotUnlessGrouped();
  Doc().modified = true;
  DrawInputMarkOnView();
  const RECT oldArea = PageRectToClient(record.rect);
  const CurrentAttributes& attrs = CurrentAttrs();
  WriteAttribute(record, kind, attrs);
  WriteAttribute(e.workRecord, kind, attrs);
  if (RefitsField(kind)) FitFieldToText(EditWindows().referenceDevice, record);
  SetFieldAttr(e.currentField, FieldAttr::Record, &record);
  e.workRecord.rect = record.rect;
  e.inputMark = PageRectToClient(record.rect);
  InvalidateFieldArea(oldArea);
  InvalidateFieldArea(e.inputMark);
  DrawInputMarkOnView();
}

bool SelectionOnly(AttributeKind kind) { return kind == AttributeKind::Smaller || kind == AttributeKind::Larger; }

void ResetState() { Changes() = AttributeChangeState{}; }

const StateReset kReset{"attribute changes", ResetStage::Subsystems, ResetState};

}  // namespace

AttributeTarget TargetInHand() {
  switch (Painting().activeTool) {
    case kToolInputData:
      return HasCurrentField(Editing()) ? AttributeTarget::CurrentField : AttributeTarget::Nothing;
    default:
      return AttributeTarget::Nothing;
  }
}

int SelectedFieldCount() { return 0; }

bool ApplyAttribute(AttributeKind kind) {
  switch (TargetInHand()) {
    case AttributeTarget::CurrentField:
      if (SelectionOnly(kind)) return false;
      ApplyToCurrentField(kind);
      return true;
    case AttributeTarget::Selection:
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
  e.workRecord.rect.top = SaturateToInt16(int32_t(e.workRecord.rect.bottom) - height);
  e.inputMark = PageRectToClient(e.workRecord.rect);
  DrawInputMarkOnView();
}

void GroupNextChange() { Changes().grouped = true; }

bool GroupedChangePending() { return Changes().grouped; }

void ResetAttributeChanges() { ResetState(); }

}  // namespace tessaly
