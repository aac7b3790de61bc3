// A print job on a printer device context: the modeless "Printing" dialog
// (510) with its Cancel, the abort procedure that keeps the program
// responsive while the device works, and the job's start and end escapes.
// The job's state is PrintJob() (output/print_job.h).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// How a job ended.
enum class PrintOutcome {
  Printed,    // every escape succeeded
  Cancelled,  // Cancel in the "Printing" dialog (ABORTDOC sent), or the
              // user declined the output (a save dialog of a FILE: port)
  Failed,     // the document could not be started, a band, the page end or
              // the document end failed; PrintJob().failure holds the code
};

// Clears `printAborted`, makes dialog 510 (owner the main window), disables
// the main window and starts the document (SETABORTPROC, STARTDOC with the
// product name); a device that refuses either sets `jobFailed`, and the page
// is still rendered. False only when the dialog cannot be made (nothing else
// has then happened).
bool BeginPrintJob(HDC dc);

// ABORTDOC after a Cancel; otherwise NEWFRAME (unless a banding device ended
// the page itself and nothing failed), ENDDOC unless the job failed, and the
// dialog goes. Enables the main window and deletes `dc`.
PrintOutcome EndPrintJob(HDC dc);

// Ends the page in a job of several pages (NEWFRAME unless a banding device
// ended it with its bands). False when the device failed (`jobFailed`).
bool EndPrintedPage(HDC dc);

// Runs the abort procedure once: true when the job has been cancelled.
bool PollAbort(HDC dc);

// Field 401 of the "Printing" dialog, when it is up.
void ShowPrintPercent(int percent);

// The abort procedure given to the device, and dialog 510's procedure.
int FNABORTPROC(HDC dc, int error);
int ABORTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tessaly
