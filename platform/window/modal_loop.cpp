#include "platform/window/modal_loop.h"

#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_system_qt.h"

namespace tessaly {

namespace {

// Takes the next message, calling onIdle whenever the queue runs empty.
bool NextMessage(MSG* msg, const ModalLoopOptions& options) {
  if (options.onIdle && !PeekMessage(msg, HWND{}, 0, 0, PM_NOREMOVE)) options.onIdle();
  return GetMessage(msg, HWND{}, 0, 0);
}

}  // namespace

int RunModalLoop(HWND owner, const std::function<bool()>& done, const ModalLoopOptions& options) {
  bool disabledOwner = IsWindow(owner) && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, false);
  ++Win().modalDepth;
  int result = 0;
  MSG msg;
  while (!done()) {
    if (!NextMessage(&msg, options)) {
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
