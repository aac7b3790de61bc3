/*
 * Carries out one page turn from start to finish. TurnPageCommand ends the tool, copies the
 * document's image handle and geometry into a RotationWork and lets Turn work on that; the outcome
 * decides what is taken back and repainted. The tool has to end before the copy is made, because
 * leaving it can still change the page. Steps owned by the main window go through the hook table,
 * whose entries may be empty.
 */
#include "tools/gui/page_turn_command.h"

#include "document/form_document.h"
#include "platform/base/show_message.h"
#include "platform/base/state_reset.h"
#include "platform/window/paint.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "tools/gui/editing_windows.h"
#include "tools/page_rotation.h"
#include "view/gui/page_overview_window.h"
#include "view/guide_lines.h"

namespace tessaly {
namespace {

void Call(void (*hook)()) {
  if (hook) hook();
}

void Repaint(HWND window) {
  InvalidateRect(window, nullptr, true);
  UpdateWindow(window);
}

bool Turn(uint16_t command, RotationWork& work) {
  switch (command) {
    case IDM_ROTATE_90: return RotateQuarterLeft(work);
    case IDM_ROTATE_270: return RotateQuarterRight(work);
    default: return RotateHalf(work);
  }
}

// The page shows anew: its miniature, the panes around the view, the view.
void ShowTurnedPage() {
  const PageTurnHooks& hooks = TurnHooks();
  const EditingWindows& windows = EditWindows();
  RemakeOverview();
  Call(hooks.layOutWindow);
  Repaint(windows.formView);
  Repaint(windows.pageOverview);
  Call(hooks.repaintRulers);
}

}  // namespace

PageTurnHooks& TurnHooks() {
  static PageTurnHooks instance;
  return instance;
}

void ResetPageTurnHooks() { TurnHooks() = PageTurnHooks{}; }

void TurnPageCommand(uint16_t command) {
  FormDocument& doc = Doc();
  if (!doc.pageImage) return;
  const PageTurnHooks& hooks = TurnHooks();
  RemoveAllGuides();
  Call(hooks.endTool);
  RotationWork work{doc.pageImage, doc.imageInfo};
  if (!Turn(command, work)) {
    ShowMessage(kStringNotEnoughMemory, nullptr, MB_ICONSTOP);
    InvalidateRect(EditWindows().formView, nullptr, false);  // the guides drawn there are gone
  } else if (command == IDM_ROTATE_180) {
    // A half turn keeps the page's size, so nothing is taken back from work and the scale stands.
    InvalidateRect(EditWindows().formView, nullptr, false);
    UpdateWindow(EditWindows().formView);
    ShowTurnedPage();
  } else {
    doc.pageImage = work.image;
    doc.imageInfo.stride = work.info.stride;
    doc.imageInfo.width = work.info.width;
    doc.imageInfo.height = work.info.height;
    // Called once the document has its new width, which the fit depends on.
    Call(hooks.fitWidthScale);
    ShowTurnedPage();
  }
  // Reached after a failed turn too, so each endTool is matched by a startTool.
  Call(hooks.startTool);
  doc.imageChanged = true;
}

namespace {

const StateReset kReset{"page turn hooks", ResetStage::WindowParts, ResetPageTurnHooks};

}  // namespace

}  // namespace tessaly
