#include "app/gui/output_commands.h"

#include "app/app_globals.h"
#include "app/gui/font_source.h"
#include "app/gui/shell_state.h"
#include "output/gui/fax_commands.h"
#include "output/gui/print_dialog.h"
#include "output/gui/print_page.h"
#include "output/gui/printer_setup.h"
#include "platform/base/window_messages.h"
#include "platform/gdi/device_context.h"
#include "platform/window/message_queue.h"
#include "tools/font_list.h"

namespace tessaly {
namespace {

void ReleaseReferenceDevice() {
  ShellState& shell = Shell();
  if (!IsNull(shell.referenceDevice)) DeleteDC(shell.referenceDevice);
  shell.referenceDevice = HDC{};
}

// Without a printer to measure with the program cannot go on.
void ReopenReferenceDevice() {
  Shell().referenceDevice = CreatePrinterIC();
  if (IsNull(Shell().referenceDevice)) SendMessage(App().mainWindow, WM_CLOSE, 0, 0);
}

// A printer of another resolution: the font list is built again from it.
void RebuildFonts(HDC dc) {
  ResetFontList();
  BuildFontListFromDevice(dc);
}

}  // namespace

void PrinterSetupCommand() {
  ReleaseReferenceDevice();
  RunPrinterSetup(RebuildFonts);
  ReopenReferenceDevice();
}

void PrintMenuCommand() {
  ReleaseReferenceDevice();
  if (RunPrintDialog(App().mainWindow) == 1) PrintCommand();
  ReopenReferenceDevice();
}

void FaxMenuCommand() { FaxCommand(Shell().formView); }

void FaxSetupMenuCommand() { FaxSetupCommand(); }

}  // namespace tessaly
