#include "app/gui/main_window_keys.h"

#include "app/gui/shell_commands.h"
#include "platform/base/virtual_keys.h"
#include "platform/base/window_messages.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "resources/command_ids.h"
#include "document/editing_state.h"
#include "tools/gui/editing_windows.h"
#include "tools/gui/mark_keys.h"
#include "view/gui/page_overview_window.h"

namespace tessaly {
namespace {

bool ShiftOn() { return GetKeyState(VK_SHIFT) < 0 || Editing().shiftLock; }
bool CtrlOn() { return GetKeyState(VK_CONTROL) < 0 || Editing().ctrlLock; }

// Tab moves to the next field (Shift+Tab the previous one) at once; the key
// and character messages still waiting are dropped so it types nothing.
void TabKey() {
  RouteCommand(ShiftOn() ? IDM_PREV_FIELD : IDM_NEXT_FIELD, 0);
  MSG pending;
  while (PeekMessage(&pending, HWND{}, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
}

}  // namespace

void MainWindowKeyDown(WPARAM key) {
  switch (key) {
    case VK_TAB: TabKey(); break;
    case VK_ESCAPE: SetFocus(EditWindows().editControl); break;
    case VK_PRIOR:
    case VK_NEXT: PageThroughOverview(key == VK_NEXT, ShiftOn()); break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: MoveByArrowKey(key, ShiftOn(), CtrlOn()); break;
    default: break;
  }
}

}  // namespace tessaly
