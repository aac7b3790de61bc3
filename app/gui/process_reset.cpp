/*
 * Runs the subsystems' own reset functions one after another and keeps no state itself. The window
 * system goes first, then menus, dialogs and the other platform services, then the shell, tool and
 * view state, and the document near the end.
 */
#include "app/gui/process_reset.h"

#include "app/app_globals.h"
#include "app/gui/shell_state.h"
#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "tools/input_tool_state.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "panes/gui/status_bar.h"
#include "platform/base/long_operation.h"
#include "platform/base/param_pointer.h"
#include "platform/base/posted_commands.h"
#include "platform/base/profile.h"
#include "platform/base/resource_registry.h"
#include "platform/base/show_message.h"
#include "platform/commdlg/commdlg_answers.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/help/win_help.h"
#include "platform/menu/accelerator.h"
#include "platform/menu/menu.h"
#include "platform/msgbox/message_box_answers.h"
#include "platform/resource/icon.h"
#include "platform/window/window_state.h"
#include "tools/font_list.h"
#include "tools/gui/edit_panel.h"
#include "tools/gui/editing_windows.h"
#include "view/guide_lines.h"
#include "view/paint_state.h"
#include "view/view_state.h"

namespace tessaly {

// The sequence matters, so a new reset belongs after those of the subsystems that still use its
// objects. State left out of this list carries over into the next run in the same process.
void ResetProcessState() {
  ResetWindowSystem();
  ResetMenus();
  ResetAccelerators();
  ResetDialogs();
  ResetMessageBoxes();
  ResetCommonDialogs();
  ResetHelp();
  ResetIcons();
  ResetGdiState();
  ResetResources();
  ResetStatusBar();
  // Null sinks detach the long-operation and posted-command receivers before the shell and program
  // state is reset below.
  SetLongOperationSink(nullptr);
  ResetMessageService();
  SetCommandPostSink(nullptr);
  ResetRecordedMainCommands();
  ResetShellState();
  ResetAppGlobals();
  ResetProcessGlobals();
  ResetFontList();
  ResetCurrentAttributes();
  ResetEditingState();
  ResetInputToolState();
  ResetEditingWindows();
  ResetEditPanelState();
  ResetGuideLines();
  ResetPaintState();
  ResetViewState();
  ResetFormDocument();
  ResetParamPointers();
  ResetProfile();
}

}  // namespace tessaly
