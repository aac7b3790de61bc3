// The message queue of the one UI thread, with Windows' order:
//
// - SendMessage calls the window procedure at once and returns its result.
// - PostMessage appends to the posted queue; Qt input on our windows goes to
//   the input queue, in arrival order. A mouse move replaces a move still
//   waiting at the end of the input queue (same window and button state).
// - GetMessage/PeekMessage take, within the filter range, the oldest posted
//   message; when none waits, the oldest input message; then WM_QUIT (after
//   PostQuitMessage), then WM_PAINT for a visible window with a non-empty
//   update region, then WM_TIMER for a due timer. So a message posted while
//   a key is handled runs before the keys typed after it. WM_PAINT and WM_TIMER are
//   never queued: they are made when asked for, so at most one of each is
//   pending per window (per timer).
// - GetMessage runs Qt's event processing while it waits and returns false
//   for WM_QUIT. PeekMessage never waits; it runs pending Qt events first.
// - TranslateMessage posts the WM_CHAR (or WM_SYSCHAR) of a key-down, so it
//   comes before any further input. A double-byte character gives two
//   WM_CHARs, lead byte first.
// - Retrieving (removing) a mouse message first sends WM_SETCURSOR to the
//   window under the pointer (unless the mouse is captured), with wParam =
//   that window and lParam = MAKELPARAM(HTCLIENT, mouse message).
// - Removing key and mouse messages updates GetKeyState.
// Filter range: first = last = 0 means every message.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// False when hwnd names no window. hwnd none posts a thread message
// (GetMessage returns it with hwnd none; DispatchMessage ignores it).
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// hwnd none: messages of every window. False only for WM_QUIT (msg->wParam =
// exit code).
bool GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// flags: PM_REMOVE or PM_NOREMOVE. True when a message was there.
bool PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
bool TranslateMessage(const MSG* msg);
// Calls the window procedure (or the timer callback of a WM_TIMER) and
// returns its result; none for a message without a window.
LRESULT DispatchMessage(const MSG* msg);
// Blocks (running Qt's event processing) until a message or WM_PAINT/WM_TIMER
// would be available.
void WaitMessage();

// Milliseconds since start-up, the clock of MSG::time and of timers.
uint32_t GetTickCount();
uint32_t GetMessageTime();  // time of the last message retrieved

}  // namespace tessaly
