/*
 * Fills the table behind TurnHooks with the shell's own functions, which a page turn then calls
 * through it.
 */
#include "app/gui/page_turn_hooks.h"

#include "app/gui/main_window.h"
#include "app/gui/shell_commands.h"
#include "app/gui/shell_state.h"
#include "panes/gui/rulers.h"
#include "platform/window/paint.h"
#include "tools/gui/page_turn_command.h"

namespace tessaly {
namespace {

// Supplies the argument RepaintRulers needs, as the hook is called with none.
void RepaintShownRulers() { RepaintRulers(kRepaintAllRulers); }

}  // namespace

void ConnectPageTurns() {
  PageTurnHooks& hooks = TurnHooks();
  hooks.endTool = DeactivateTool;
  hooks.startTool = ActivateTool;
  hooks.fitWidthScale = FitScaleToPageWidth;
  hooks.layOutWindow = LayOutMainWindowChildren;
  hooks.repaintRulers = RepaintShownRulers;
}

}  // namespace tessaly
