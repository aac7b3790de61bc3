// How a data source tells the application it has something for it
// (MSG_XFERREADY, MSG_CLOSEDSREQ): it signals, the application's loop wakes
// and offers its next message to the source (DAT_EVENT / MSG_PROCESSEVENT),
// which answers with the event.
//
// Contract:
// - SignalSourceEvent may be called from any thread (a reader thread when
//   its scan ends). It wakes WaitForSourceEvent and runs the waker the
//   window layer installed (which posts kSourceEventMessage as a thread
//   message to the user-interface thread).
// - WaitForSourceEvent returns true when a signal came since the last time
//   it returned true, false after `timeoutMs` without one. For a loop
//   without windows (the command line).
// - kSourceEventMessage is claimed by an enabled source (TWRC_DSEVENT) and
//   ignored by everything else.
#pragma once

#include <functional>

#include "platform/base/win_types.h"

namespace tessaly {

constexpr UINT kSourceEventMessage = 0x7F01;

void SignalSourceEvent();
bool WaitForSourceEvent(int timeoutMs);
// Runs on every signal, on the signalling thread; empty for none.
void SetSourceEventWaker(std::function<void()> waker);

}  // namespace tessaly
