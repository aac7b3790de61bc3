#include "app/gui/form_view_window.h"

#include "app/app_globals.h"
#include "document/form_document.h"
#include "panes/gui/rulers.h"
#include "panes/gui/status_bar.h"
#include "platform/base/control_messages.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/field_commands.h"
#include "tools/gui/input_data_tool.h"
#include "tools/gui/select_field_tool.h"
#include "tools/gui/select_image_tool.h"
#include "view/gui/guide_dragging.h"
#include "view/gui/view_painting.h"
#include "view/paint_state.h"

namespace tessaly {
namespace {

constexpr uint16_t kToolHelpFirst = 1064;  // 1064 input data, 1065 select field, 1066 select image

// The tool a right click switches to: input data -> select field -> select image -> input data.
constexpr uint16_t kNextToolCommand[3] = {IDM_TOOL_SELECT_FIELD, IDM_TOOL_SELECT_IMAGE, IDM_TOOL_INPUT_DATA};

bool FormShown() { return Doc().pageImage != 0 && Doc().documentOpen; }

void Paint(HWND hwnd) {
  PaintView(hwnd);
  PaintState& painting = Painting();
  if (!painting.focusRequest) return;
  const HWND edit = EditWindows().editControl;
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0xFFFF));
  SetFocus(edit);
  painting.focusRequest = 0;
}

// Keys typed while the view has the focus belong to the field being typed.
LRESULT PassKeyToEditor(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND edit = EditWindows().editControl;
  if (!IsWindow(edit)) return 0;
  SetFocus(edit);
  return SendMessage(edit, message, wParam, lParam);
}

void ToolMouse(HWND hwnd, UINT message, WPARAM wParam, POINT point) {
  if (!FormShown()) return;
  switch (Painting().activeTool) {
    case kToolInputData: InputDataToolMouse(hwnd, message, wParam, point); break;
    case kToolSelectField: SelectFieldToolMouse(hwnd, message, wParam, point); break;
    case kToolSelectImage: SelectImageToolMouse(hwnd, message, wParam, point); break;
    default: break;
  }
}

// The pointer's context is the active tool: its line shows now, and again
// when a menu closes over the view.
void ShowToolHelp() {
  const uint16_t id = uint16_t(kToolHelpFirst + Painting().activeTool);
  HelpContext().helpStringId = id;
  ShowStatusHelp(id);
}

bool OverRulersAt(HWND view, POINT point) {
  ClientToScreen(view, &point);
  return OverRulers(point);
}

// The pointer shown in the rulers, then a guide being dragged, a guide
// picked up, or else the active tool.
void Mouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (message == WM_MOUSEMOVE) MirrorPointerInRulers(point);
  if (GuideDragInProgress()) {
    if (message == WM_LBUTTONUP && OverRulersAt(hwnd, point)) {
      CancelGuideDrag(hwnd);
    } else if (message != WM_LBUTTONDOWN) {
      GuideDragMouse(hwnd, message, point);
    }
    return;
  }
  if (message == WM_LBUTTONDOWN && PickUpGuide(hwnd, point)) return;
  ToolMouse(hwnd, message, wParam, point);
}

void NextTool() {
  if (!FormShown()) return;
  const int16_t tool = Painting().activeTool;
  if (tool >= kToolInputData && tool <= kToolSelectImage)
    SendMessage(App().mainWindow, WM_COMMAND, kNextToolCommand[tool], 0);
}

}  // namespace

LRESULT FPPAINTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_SETCURSOR:
      ShowToolHelp();
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return PassKeyToEditor(message, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      Mouse(hwnd, message, wParam, lParam);
      return 0;
    case WM_TIMER:
      if (wParam == kMarchingTimer) MarchingTick();
      return 0;
    case WM_RBUTTONDOWN:
      NextTool();
      return 0;
    case PM_PREVIOUS_FIELD:
    case PM_NEXT_FIELD:
    case PM_FIRST_FIELD:
    case PM_LAST_FIELD:
      NavigateToField(message);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace tessaly
