// Test driver for DialogBox: answers, so that nothing waits for a user while
// the real dialog, its procedure and its controls still run.
//
// QueueDialogAnswer(templ, result, act): the next DialogBox must be of
// template `templ`. Once its dialog is initialised and shown, inside its
// modal loop, `act` runs with the dialog's handle (it may type into
// controls, send or post keys and clicks, open further dialogs that take
// the next answers); the messages it posted are then handled as the loop
// would, and if the dialog has not ended after that, it ends with `result`. A dialog
// that ended itself (its procedure called EndDialog) returns its own value.
// Answers are taken in the order queued. A DialogBox whose template is not
// the next answer's returns -1 at once and is counted as unanswered; with
// answers required, so is one that finds the queue empty. The driver sits on
// the DialogBox hook of platform/dialog/dialog.h: from the start of a program
// that links it, and again whenever answers are queued or required and after
// every reset (ResetDialogs alone removes the hook; queueing puts it back).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/resource_key.h"

namespace tessaly {

void QueueDialogAnswer(const ResourceKey& templ, int result,
                       std::function<void(HWND dialog)> act = nullptr);
size_t PendingDialogAnswers();
// Templates of the DialogBox calls that found no fitting answer.
const std::vector<ResourceKey>& UnansweredDialogs();
// When true, DialogBox never waits for a user (tests turn it on).
void RequireDialogAnswers(bool required);
// No answers queued, none required, nothing unanswered; the hook installed.
void ResetDialogAnswers();

}  // namespace tessaly
