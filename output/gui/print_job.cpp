/*
 * Drives one print job through printer escapes while a modeless dialog lets the user stop it.
 * BeginPrintJob resets the shared PrintJob() state, disables the main window and starts the
 * document; the caller then renders, polling for a cancel, and finishes with EndPrintJob, which
 * also deletes the device context. Two flags link the calls: the dialog procedure sets
 * printAborted, and a failing escape sets jobFailed with its code. EndPrintedPage sends nothing
 * once either flag is set.
 */
#include "output/gui/print_job.h"

#include <cstring>

#include "app/app_globals.h"
#include "output/print_job.h"
#include "panes/gui/status_bar.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/device_context.h"
#include "platform/menu/menu.h"
#include "platform/print/print_escapes.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace tessaly {
namespace {

constexpr uint16_t kProductNameString = 1;
constexpr UINT kSystemClose = 0xF060;  // SC_CLOSE

bool Succeeded(int escapeResult) { return escapeResult > 0; }

// Records the first failure of the job.
void Fail(int code) {
  PrintJobState& job = PrintJob();
  if (!job.jobFailed) job.failure = code;
  job.jobFailed = true;
}

bool AbortDialogShown() {
  const HWND dialog = PrintJob().abortDialog;
  return dialog != HWND{} && IsWindow(dialog) && IsWindowVisible(dialog);
}

void CloseAbortDialog() {
  PrintJobState& job = PrintJob();
  if (job.abortDialog != HWND{} && IsWindow(job.abortDialog)) DestroyWindow(job.abortDialog);
  job.abortDialog = HWND{};
}

}  // namespace

int FNABORTPROC(HDC, int) {
  PrintJobState& job = PrintJob();
  MSG msg;
  // Taking messages without waiting lets the Cancel click arrive while printing runs. The flag is
  // tested before each message, so nothing more is taken after the one that sets it.
  while (!job.printAborted && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    // IsDialogMessage has already handled a message it accepts, so dispatching that one again
    // would process it twice.
    if (job.abortDialog != HWND{} && IsDialogMessage(job.abortDialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return job.printAborted ? 0 : 1;
}

int ABORTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemInt(dialog, IDC_PRINT_PERCENT, 0, false);
      SetFocus(dialog);
      return 1;
    case WM_COMMAND:
      PrintJob().printAborted = true;
      // The owner is enabled before the dialog goes, because Windows cannot activate a disabled
      // window and would bring another program forward.
      EnableWindow(App().mainWindow, true);
      DestroyWindow(dialog);
      PrintJob().abortDialog = HWND{};
      return 1;
    case WM_INITMENU:
      // Only Cancel ends the dialog.
      EnableMenuItem(static_cast<HMENU>(wParam), kSystemClose, MF_BYCOMMAND | MF_GRAYED);
      return 1;
    default:
      return 0;
  }
}

bool BeginPrintJob(HDC dc) {
  PrintJobState& job = PrintJob();
  job.printAborted = false;
  job.jobFailed = false;
  job.failure = 0;
  job.rowsDone = 0;
  const HINSTANCE instance = App().mainWindow != HWND{} ? GetWindowWord(App().mainWindow, GWW_HINSTANCE) : 0;
  job.abortDialog = CreateDialog(instance, IDD_PRINTING, App().mainWindow, &ABORTDLGPROC);
  if (job.abortDialog == HWND{}) return false;
  // The status bar's help line stays as it is while the dialog is up.
  SetPrintingDialogVisibleQuery(&AbortDialogShown);
  if (App().mainWindow != HWND{}) EnableWindow(App().mainWindow, false);

  const char* name = StringText(kProductNameString);
  const int abortSet = Escape(dc, SETABORTPROC, 0, reinterpret_cast<const void*>(&FNABORTPROC), nullptr);
  // If SETABORTPROC is refused, STARTDOC is not sent and the refusal's code becomes the result.
  // The function still returns true, so the caller has to end the job with EndPrintJob to release
  // the dialog and the context.
  const int started = Succeeded(abortSet) ? Escape(dc, STARTDOC, int(std::strlen(name)), name, nullptr) : abortSet;
  if (!Succeeded(started)) Fail(started);
  return true;
}

bool EndPrintedPage(HDC dc) {
  PrintJobState& job = PrintJob();
  // False reports a device failure only; a job that was cancelled without one gives true.
  if (job.printAborted || job.jobFailed) return !job.jobFailed;
  if (!job.isBanding) {
    const int ended = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    if (!Succeeded(ended)) Fail(ended);
  }
  return !job.jobFailed;
}

PrintOutcome EndPrintJob(HDC dc) {
  PrintJobState& job = PrintJob();
  PrintOutcome outcome = PrintOutcome::Printed;
  // The dialog procedure has already destroyed the dialog in this case, so only the other branch
  // closes it.
  if (job.printAborted) {
    Escape(dc, ABORTDOC, 0, nullptr, nullptr);
    outcome = PrintOutcome::Cancelled;
  } else {
    if (!job.isBanding || job.jobFailed) {
      const int ended = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
      if (!Succeeded(ended) && !job.jobFailed) Fail(ended);
    }
    if (!job.jobFailed) {
      const int finished = Escape(dc, ENDDOC, 0, nullptr, nullptr);
      if (!Succeeded(finished)) Fail(finished);
    }
    if (job.jobFailed) outcome = job.failure == SP_USERABORT ? PrintOutcome::Cancelled : PrintOutcome::Failed;
    CloseAbortDialog();
  }
  if (App().mainWindow != HWND{}) EnableWindow(App().mainWindow, true);
  DeleteDC(dc);
  return outcome;
}

bool PollAbort(HDC dc) { return FNABORTPROC(dc, 0) == 0; }

void ShowPrintPercent(int percent) {
  const HWND dialog = PrintJob().abortDialog;
  if (dialog != HWND{}) SetDlgItemInt(dialog, IDC_PRINT_PERCENT, UINT(percent), false);
}

}  // namespace tessaly
