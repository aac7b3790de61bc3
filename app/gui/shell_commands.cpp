/*
 * Takes each command number and passes it to the subsystem that owns its range, and carries out
 * scale, pane, ruler unit and tool changes itself. RouteCommand is the entry; some handlers send a
 * further WM_COMMAND to the main window, so one command can run another before it returns. The
 * active tool, the view and the shown panes are shared state, and the menu checks are moved along
 * with them. A tool change has to end the old tool while it is still the active one, then store
 * the new one and start it.
 */
#include "app/gui/shell_commands.h"

#include "app/app_globals.h"
#include "app/gui/file_commands.h"
#include "app/gui/main_window.h"
#include "app/gui/shell_state.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "panes/gui/rulers.h"
#include "panes/gui/status_bar.h"
#include "panes/gui/toolbox.h"
#include "platform/base/profile.h"
#include "platform/menu/menu.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "scan/gui/scan_commands.h"
#include "tools/field_sorting.h"
#include "tools/gui/edit_commands.h"
#include "tools/gui/edit_undo.h"
#include "tools/gui/field_commands.h"
#include "tools/gui/character_commands.h"
#include "tools/gui/image_clipboard.h"
#include "tools/gui/input_data_tool.h"
#include "tools/gui/page_turn_command.h"
#include "tools/gui/select_field_tool.h"
#include "tools/gui/select_image_tool.h"
#include "tools/gui/toolbox_repaint.h"
#include "resources/settings_keys.h"
#include "view/gui/page_overview_window.h"
#include "view/guide_lines.h"
#include "view/paint_state.h"
#include "view/view_scale.h"
#include "view/view_state.h"

namespace tessaly {
namespace {

constexpr uint16_t kFirstToolCommand = IDM_TOOL_INPUT_DATA;
constexpr uint16_t kFaceListId = 906;  // the toolbox's drop lists
constexpr uint16_t kSizeListId = 907;

bool InRange(uint16_t command, uint16_t first, uint16_t last) { return command >= first && command <= last; }

void Check(uint16_t item, bool checked) {
  CheckMenuItem(Shell().menu, item, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void SendCommand(uint16_t command) { SendMessage(App().mainWindow, WM_COMMAND, command, 0); }

// Does nothing when the command does not apply to the current view and page. The old menu check is
// cleared and ImageSelectionToPage called while View still holds the old scale; the status bar,
// layout and repaints follow once the new one is stored.
void SetScale(uint16_t command) {
  if (!ScaleCommandApplies(View(), command, PageLoaded())) return;
  RECT client;
  GetClientRect(App().mainWindow, &client);
  // The scale commands are numbered in a row, so zoomIndex is the distance from kCmdFullPage:
  // index 2 is the item kCmdFullPage + 2.
  Check(kCmdFullPage + View().zoomIndex, false);
  ImageSelectionToPage();
  View() = ApplyScaleCommand(View(), command, PageSize(), client, ShownPanes());
  Check(command, true);
  NotifyScaleChanged();
  RelayOutMainWindow();
  InvalidateRect(Shell().formView, nullptr, true);
  UpdateWindow(Shell().formView);
  RepaintRulers(kRepaintAllRulers);
}

void ToggleToolbox() {
  ShowToolbox(!Shell().toolboxShown);
  // Reads the flag again after the call, so the check shows the state ShowToolbox left behind.
  Check(kCmdToolbar, Shell().toolboxShown);
  RelayOutMainWindow();
}

void ToggleRulers() {
  ShowRulers(!Shell().rulersShown);
  Check(kCmdRuler, Shell().rulersShown);
  // The ruler choice is written to the settings at once, without waiting for the program to end.
  WriteProfileString(kSettingsSection, kRulerKey, Shell().rulersShown ? "1" : "0");
  RelayOutMainWindow();
}

}  // namespace

void NotifyScaleChanged() { SendMessage(StatusBarWindow(), WM_COMMAND, kCmdScaleChanged, 0); }

// Works on activeTool, so it must run before a new tool is stored there. The field snapshot is
// dropped whichever tool is active.
void DeactivateTool() {
  DiscardFieldSnapshot();
  switch (Painting().activeTool) {
    case kToolInputData:
      DeactivateInputDataTool();
      break;
    case kToolSelectField:
      DeactivateSelectFieldTool();
      // Sent, not posted, so the fields are sorted in the current mode before the next tool
      // starts.
      SendCommand(SortCommandFor(Process().fieldSortMode));
      break;
    case kToolSelectImage:
      // The floating selection is committed before the image tool ends, and its undo is discarded
      // last.
      CommitFloatingSelection();
      EndImageTool();
      DiscardImageUndo();
      break;
    default:
      break;
  }
}

// Expects activeTool to hold the new tool already.
void ActivateTool() {
  const ShellState& shell = Shell();
  const int16_t tool = Painting().activeTool;
  if (tool == kToolInputData)
    ActivateInputDataTool();
  else if (tool == kToolSelectField)
    ActivateSelectFieldTool();
  // With the other tools the main window takes the focus, so that key presses reach its own key
  // handling.
  if (tool != kToolInputData) SetFocus(App().mainWindow);
  if (tool == kToolSelectImage) BeginImageTool();
  // The cursor belongs to the window class, so it is replaced there; toolCursors is indexed by
  // tool number, which must therefore be in range.
  SetClassWord(shell.formView, GCW_HCURSOR, static_cast<WORD>(shell.toolCursors[tool]));
}

// Ignores the tool already active and numbers outside the tool range, which also protects the
// cursor lookup in ActivateTool. Both buttons are repainted after the new tool is stored.
void SwitchTool(int16_t tool) {
  if (tool == Painting().activeTool || tool < kToolInputData || tool > kToolSelectImage) return;
  const int16_t previous = Painting().activeTool;
  Check(kFirstToolCommand + previous, false);
  DeactivateTool();
  Painting().activeTool = tool;
  // The select image tool's view shows no guide lines; the repaint draws
  // them, or leaves them off, for the new tool.
  const GuideLines& guides = Guides();
  if ((tool == kToolSelectImage || previous == kToolSelectImage) && guides.hCount + guides.vCount > 0)
    InvalidateRect(Shell().formView, nullptr, false);
  RepaintToolButton(previous);
  RepaintToolButton(tool);
  ActivateTool();
  Check(kFirstToolCommand + tool, true);
}

void ViewCommand(uint16_t command) {
  if (InRange(command, kCmdFullPage, kCmdActualSize)) {
    SetScale(command);
  } else if (command == kCmdToolbar) {
    ToggleToolbox();
  } else if (command == kCmdRuler) {
    ToggleRulers();
  } else if (command == kCmdZoomIn || command == kCmdZoomOut) {
    // A zoom step is turned into the scale command it leads to and sent round again, so it ends in
    // SetScale like a menu choice. Zero means there is no step to take.
    const uint16_t step = ZoomStepCommand(View(), command, PageLoaded());
    if (step) SendCommand(step);
  }
}

void RulerUnitCommand(uint16_t command) {
  if (command == IDM_UNIT_HIDE) {
    // Hiding goes through the ruler toggle, so the menu check, the stored setting and the layout
    // follow; the unit is kept.
    SendCommand(kCmdRuler);
    return;
  }
  if (App().rulerUnit == command) return;
  App().rulerUnit = command;
  RepaintRulers(kRepaintAllRulers);
}

// The first matching range wins and both ends are included; a command that matches none is dropped
// without notice.
void RouteCommand(uint16_t command, LPARAM lParam) {
  // Tested ahead of the File range, so a scan command numbered inside that range still goes to
  // ScanCommand.
  if (InRange(command, IDM_ACQUIRE, IDM_CALIBRATE)) {
    ScanCommand(command);
  } else if (InRange(command, IDM_NEW, IDM_FAX_SETUP) || InRange(command, IDM_HELP_CONTENTS, IDM_ABOUT)) {
    FileCommand(command);
  } else if (InRange(command, IDM_TOOL_INPUT_DATA, IDM_TOOL_SELECT_IMAGE)) {
    // Tool commands are numbered in tool order, so the first one gives tool 0.
    SwitchTool(static_cast<int16_t>(command - kFirstToolCommand));
  } else if (InRange(command, kCmdFullPage, kCmdZoomOut)) {
    ViewCommand(command);
  } else if (InRange(command, IDM_UNIT_CM, IDM_UNIT_HIDE)) {
    RulerUnitCommand(command);
  } else if (InRange(command, IDM_FIRST_FIELD, IDM_SORT_RIGHT_TO_LEFT)) {
    FieldCommand(command);
  } else if (InRange(command, IDM_UNDO, IDM_SELECT_ALL)) {
    // Edit commands are dropped here when no document is open, whatever state the menu items are
    // in.
    if (Doc().documentOpen) EditCommand(command);
  } else if (InRange(command, IDM_FONT_SPECS, IDM_LINE_SPACING)) {
    CharacterCommand(command);
  } else if (command == kFaceListId || command == kSizeListId) {
    // The high word of lParam carries the drop list's notice code, the only use made of lParam
    // here.
    ToolboxListCommand(command, HIWORD(static_cast<uint32_t>(lParam)));
  } else if (InRange(command, IDM_ROTATE_90, IDM_ROTATE_270)) {
    TurnPageCommand(command);
  }
}

}  // namespace tessaly
