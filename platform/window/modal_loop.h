// The modal loop every modal UI runs on (dialog boxes, message boxes, popup
// menus, file and font dialogs, the printing abort dialog).
//
// RunModalLoop disables `owner` (when given and enabled), then takes and
// dispatches messages of every window until `done()` answers true, and
// re-enables the owner exactly if it disabled it. Loops nest: a loop started
// from a message handled by an outer loop runs to its end before the outer
// one continues, and each returns in order. The program stays responsive:
// painting, timers and the windows not disabled keep working.
//
// `done` is asked before each message is taken, and again each time Qt's
// event processing returns while no message waits, so modal UI made of plain
// Qt widgets (message boxes, file and font dialogs, the help viewer) ends the
// loop from its own handlers without posting anything. Thread messages
// (hwnd none) are taken like others: preTranslate sees them and
// DispatchMessage ignores them. Per message:
// `preTranslate` (e.g. IsDialogMessage, TranslateAccelerator) may consume it
// by answering true; otherwise TranslateMessage and DispatchMessage.
// `onIdle` is called each time the queue runs empty, before waiting
// (WM_ENTERIDLE is sent from here by menus and dialogs).
//
// Returns 0 when `done` ended the loop, -1 when WM_QUIT arrived: the loop
// stops and posts WM_QUIT again so the outer loops end too.
#pragma once

#include <functional>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

struct ModalLoopOptions {
  std::function<bool(MSG&)> preTranslate;
  std::function<void()> onIdle;
};

int RunModalLoop(HWND owner, const std::function<bool()>& done,
                 const ModalLoopOptions& options = {});
// Number of modal loops running now (0 outside any).
int ModalLoopDepth();

}  // namespace tessaly
