#include "platform/window/modal_loop.h"

#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

// Takes the next message. When none waits it calls onIdle (once each time
// the queue runs empty) or else lets Qt process its events, and answers false
// so that the loop asks done() again: Qt-only modal UI (message boxes, file
// dialogs) ends from inside Qt's processing without a message of ours.
bool NextMessage(MSG* msg, const ModalLoopOptions& options, bool& idleNoted) {
  if (PeekMessage(msg, HWND{}, 0, 0, PM_REMOVE)) {
    idleNoted = false;
    return true;
  }
  if (options.onIdle && !idleNoted) {
    idleNoted = true;
    options.onIdle();
    return false;
  }
  WaitForQtEvents();
  return false;
}

}  // namespace

int RunModalLoop(HWND owner, const std::function<bool()>& done, const ModalLoopOptions& options) {
  bool disabledOwner = IsWindow(owner) && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, false);
  ++Win().modalDepth;
  int result = 0;
  MSG msg;
  bool idleNoted = false;
  while (!done()) {
    if (!NextMessage(&msg, options, idleNoted)) continue;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      result = -1;
      break;
    }
    if (options.preTranslate && options.preTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  --Win().modalDepth;
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, true);
  return result;
}

int ModalLoopDepth() { return Win().modalDepth; }

}  // namespace tessaly
