/*
 * Carries out the Field menu and the moves between fields. FieldCommand turns a command into a
 * request sent to the form view, and NavigateToField carries such a request out: it finds the
 * target, scrolls to it and opens it. Sorting runs directly on the document and depends on its
 * orderDirty flag.
 */
#include "tools/gui/field_commands.h"

#include "app/app_globals.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/menu/menu.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "document/editing_state.h"
#include "tools/field_navigation.h"
#include "tools/field_sorting.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_editor.h"
#include "tools/gui/form_view_access.h"
#include "tools/gui/input_data_tool.h"
#include "view/gui/view_scrolling.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

bool InputToolActive() { return Painting().activeTool == kToolInputData; }

void SwitchToInputTool() {
  // SendMessage returns only after the command is handled, so the step request that follows is
  // sent after the switch.
  if (!InputToolActive()) SendMessage(App().mainWindow, WM_COMMAND, IDM_TOOL_INPUT_DATA, 0);
}

void RequestStep(UINT request) { SendMessage(EditWindows().formView, request, 0, 0); }

void DiscardSnapshot() {
  if (EditHooks().discardFieldSnapshot) EditHooks().discardFieldSnapshot();
}

void FirstField() {
  SwitchToInputTool();
  RequestStep(PM_FIRST_FIELD);
  DiscardSnapshot();
}

void LastField() {
  SwitchToInputTool();
  RequestStep(PM_LAST_FIELD);
}

void CheckSortMode(uint8_t mode) {
  const HMENU menu = GetMenu(App().mainWindow);
  CheckMenuItem(menu, IDM_SORT_TOP_DOWN, MF_BYCOMMAND | (mode == kSortModeTopDown ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(menu, IDM_SORT_RIGHT_TO_LEFT, MF_BYCOMMAND | (mode == kSortModeRightToLeft ? MF_CHECKED : MF_UNCHECKED));
}

void SortCommand(uint8_t mode) {
  if (EditHooks().clearFieldSelection) EditHooks().clearFieldSelection();
  FormDocument& doc = Doc();
  // A change of mode makes the order stale even if no field changed. Choosing the same mode again
  // sorts only when orderDirty was already set.
  if (Process().fieldSortMode != mode) {
    Process().fieldSortMode = mode;
    doc.orderDirty = true;
  }
  if (doc.orderDirty) {
    SortFields(mode);
    doc.orderDirty = false;
  }
  CheckSortMode(mode);
}

// Select Field: a click at the bar's foot that opens the field there.
void SelectField() {
  const EditingState& e = Editing();
  // Only a bar without a field qualifies; with a current field there is nothing left to open.
  if (!HasInputMark(e) || HasCurrentField(e)) return;
  InputDataToolClick(POINT{e.inputMark.left, e.inputMark.bottom});
}

int16_t Step(UINT request) {
  const int16_t current = Editing().currentField;
  switch (request) {
    case PM_FIRST_FIELD: return FirstFieldStep();
    case PM_LAST_FIELD: return LastFieldStep();
    case PM_NEXT_FIELD: return NextFieldStep(current);
    case PM_PREVIOUS_FIELD: return PreviousFieldStep(current);
    default: return -1;
  }
}

}  // namespace

void FieldCommand(uint16_t command) {
  // Next and Previous count from the current field. Without one, or with another tool active, Next
  // starts at the first field and Previous at the last.
  const bool editing = HasCurrentField(Editing()) && InputToolActive();
  switch (command) {
    case IDM_FIRST_FIELD: FirstField(); break;
    case IDM_NEXT_FIELD: editing ? RequestStep(PM_NEXT_FIELD) : FirstField(); break;
    case IDM_PREV_FIELD: editing ? RequestStep(PM_PREVIOUS_FIELD) : LastField(); break;
    case IDM_LAST_FIELD: LastField(); break;
    case IDM_SELECT_FIELD: SelectField(); break;
    case IDM_SORT_TOP_DOWN: SortCommand(kSortModeTopDown); break;
    case IDM_SORT_RIGHT_TO_LEFT: SortCommand(kSortModeRightToLeft); break;
    default: break;
  }
}

void NavigateToField(UINT request) {
  EditingState& e = Editing();
  const HWND view = EditWindows().formView;
  // A second stroke erases the mark, so this must run while inputMark and the scroll position are
  // still those it was drawn with.
  DrawInputMarkOnView();
  Painting().repaintState = kRepaintToolMoving;
  // A negative result leaves the current field and the scroll position alone; the mark is then
  // simply redrawn where it was.
  const int16_t reached = Step(request);
  if (reached >= 0) {
    RECT page{};
    GetFieldAttr(reached, FieldAttr::Rect, &page);
    // Kept for comparison, so the page overview is repainted only if the view really moved.
    const ViewState before = View();
    ScrollFieldIntoView(view, page, true);
    if (!(View() == before)) InvalidateRect(EditWindows().pageOverview, nullptr, true);
    e.currentField = reached;
    // Opening follows the scrolling because it converts the field's page rectangle to client
    // pixels, which depend on the scroll position.
    OpenFieldForEditing(reached);
  }
  // Reached on success and failure alike; an early return above would leave the moving state set.
  Painting().repaintState = kRepaintNormal;
  DrawInputMarkOnView();
}

}  // namespace tessaly
