// Timers.
//
// Contract: a timer is due `elapse` milliseconds after it was set and again
// that long after each WM_TIMER it produced was retrieved. WM_TIMER is made
// only when no other message waits (see message_queue.h), with wParam = the
// timer id; a timer never has more than one WM_TIMER pending. With a
// callback, DispatchMessage calls it (hwnd, WM_TIMER, id, tick count) instead
// of the window procedure.
// SetTimer on an existing (hwnd, id) resets it; with hwnd none the id is
// chosen and returned. KillTimer stops it at once: a WM_TIMER not yet
// retrieved never arrives. Timers of a window die with it.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT id, uint32_t time);

// Returns the id (never 0), or 0 when hwnd names no window.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC callback);
bool KillTimer(HWND hwnd, UINT id);

}  // namespace tessaly
