/*
 * Runs the scanning commands and links the TWAIN session to the application through two sets of
 * hooks. ConnectScanning stores the application's hooks and gives the session callbacks that go
 * through them, so it has to run before a scan can deliver a page to the document. Acquiring asks
 * about the open document, closes it, then opens the source manager, opens the source, sets up the
 * transfer and enables the source, in that order. After a successful start the session stays open
 * when the command returns.
 */
#include "scan/gui/scan_commands.h"

#include <cstring>

#include "app/app_globals.h"
#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/menu_flags.h"
#include "platform/base/message_box_codes.h"
#include "platform/base/show_message.h"
#include "platform/base/state_reset.h"
#include "platform/base/string_resources.h"
#include "platform/base/twain.h"
#include "platform/base/window_indices.h"
#include "platform/ctl3d/ctl3d.h"
#include "platform/menu/menu.h"
#include "platform/window/window.h"
#include "resources/command_ids.h"
#include "scan/twain_session.h"
#include "scan/twain_state.h"

namespace tessaly {
namespace {

constexpr uint16_t kEnablingFailedString = 705;  // "Error Enabling DS.  "
constexpr const char* kTwainErrorCaption = "TWAIN Error";

// An enabled source holds the scanner; the printer and a second scanner
// session wait until it is closed.
constexpr uint16_t kBlockedItems[] = {IDM_PRINTER_SETUP, IDM_PRINT, IDM_ACQUIRE, IDM_SELECT_SOURCE};

AcquireShellHooks& Shell() {
  static AcquireShellHooks hooks;
  return hooks;
}

HINSTANCE Instance() { return static_cast<HINSTANCE>(GetWindowWord(Twain().twainParent, GWW_HINSTANCE)); }

void EnableBlockedItems(bool enabled) {
  const HMENU menu = GetMenu(Twain().twainParent);
  for (uint16_t item : kBlockedItems) EnableMenuItem(menu, item, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool ReleaseOpenDocument() {
  AcquireShellHooks& shell = Shell();
  // An unset hook counts as consent. A refusal returns before anything is closed.
  if (shell.confirmDiscard && !shell.confirmDiscard()) return false;
  if (shell.closeDocument) shell.closeDocument();
  return true;
}

const StateReset kReset{"acquire hooks", ResetStage::WindowParts, [] { Shell() = AcquireShellHooks{}; }};

}  // namespace

void ConnectScanning(AcquireShellHooks hooks) {
  Shell() = std::move(hooks);
  ScanHooks& scan = ScanShell();
  scan.enableBlockedItems = EnableBlockedItems;
  scan.activeWindow = [] { return GetActiveWindow(); };
  scan.releaseOpenDocument = ReleaseOpenDocument;
  // The page block changes hands here: the installing hook receives it, and without a hook it is
  // freed so that it does not leak.
  scan.installPage = [](HGLOBAL page, int16_t width, int16_t height, int16_t stride) {
    if (Shell().installScannedPage) {
      Shell().installScannedPage(page, width, height, stride);
    } else {
      GlobalFree(page);
    }
  };
}

void ScanCommand(uint16_t command) {
  if (command == IDM_ACQUIRE) AcquireCommand();
  if (command == IDM_SELECT_SOURCE) SelectSourceCommand();
}

void SelectSourceCommand() {
  if (!OpenSourceManager()) return;
  TW_IDENTITY chosen{};
  CallSourceManager(DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &chosen);
  // The choice is kept only on success, so cancelling the dialog leaves the earlier identity as it
  // was.
  if (CallSourceManager(DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &chosen) == TWRC_SUCCESS)
    std::memcpy(&Twain().sourceIdentity, &chosen, sizeof(TW_IDENTITY));
  CloseSourceManager();
}

void AcquireCommand() {
  AcquireShellHooks& shell = Shell();
  if (shell.confirmDiscard && !shell.confirmDiscard()) return;
  if (Doc().pageImage && shell.closeDocument) shell.closeDocument();
  StartAcquire();
  if (shell.repaintRulers) shell.repaintRulers();
}

void StartAcquire() {
  TwainState& twain = Twain();
  const HINSTANCE instance = Instance();
  // The scanner's dialogs appear as their maker drew them.
  Ctl3dUnregister(instance);
  twain.twainParent = App().mainWindow;
  if (OpenSourceManager()) {
    // A zero Id with an empty product name makes TWAIN open its default source, which is the one
    // last picked in its selection dialog.
    twain.sourceIdentity.Id = 0;
    twain.sourceIdentity.ProductName[0] = '\0';
    if (OpenSource()) {
      // Enabling is tried only once the transfer is set up. If either step fails, the source is
      // closed before its manager, the reverse of opening.
      if (!RequestMemoryTransfer() || !EnableSource()) {
        ShowPlainMessage(twain.twainParent, StringText(kEnablingFailedString), kTwainErrorCaption, MB_OK);
        CloseSource();
        CloseSourceManager();
      }
    }
  }
  // Reached on every path, so the 3-D look returns even when no source could be opened.
  Ctl3dRegister(instance);
  Ctl3dAutoSubclass(instance);
}

void StopScanning() {
  if (Twain().sourceOpen || Twain().dsmLoaded) ShutDownSource();
}

}  // namespace tessaly
