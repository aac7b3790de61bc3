/*
 * Takes the TWAIN source manager and one source through their states and records in Twain() how
 * far they have come. SetTwainIdentity comes first, since each call passes appIdentity; then the
 * manager is opened, the source opened, memory transfer requested and the source enabled, and
 * ShutDownSource goes back the same way. The open and close steps look at their flag first, so
 * repeating one sends nothing. A flag falls only when the close succeeds, so a refused close can
 * be tried again.
 */
#include "scan/twain_session.h"

#include <cstring>

#include "platform/base/global_memory.h"
#include "platform/base/library_modules.h"
#include "scan/twain_state.h"

namespace tessaly {
namespace {

constexpr const char* kManagerModule = "TWAIN.DLL";
constexpr const char* kManagerEntry = "DSM_ENTRY";
constexpr const char* kMakerName = "The Tessaly developers";

void CopyText(TW_STR32& target, const char* text) {
  // The zero fill and the last byte left out of the copy keep the text terminated; a longer one is
  // cut.
  std::memset(target, 0, sizeof(target));
  std::strncpy(target, text, sizeof(target) - 1);
}

void EnableBlockedItems(bool enabled) {
  if (ScanShell().enableBlockedItems) ScanShell().enableBlockedItems(enabled);
}

TW_USERINTERFACE UserInterface(bool showUI) {
  TW_USERINTERFACE ui{};
  ui.ShowUI = showUI ? 1 : 0;
  ui.ModalUI = 0;
  ui.hParent = static_cast<TW_HANDLE>(Twain().twainParent);
  return ui;
}

}  // namespace

TW_IDENTITY ProgramTwainIdentity() {
  TW_IDENTITY identity{};
  identity.Id = 0;
  identity.Version.MajorNum = 1;
  identity.Version.MinorNum = 0;
  identity.Version.Language = TWLG_USA;
  identity.Version.Country = TWCY_USA;
  CopyText(identity.Version.Info, "Tessaly V1.10");
  identity.ProtocolMajor = 1;
  identity.ProtocolMinor = 0;
  identity.SupportedGroups = DG_CONTROL | DG_IMAGE;
  CopyText(identity.Manufacturer, kMakerName);
  CopyText(identity.ProductFamily, "Tessaly");
  CopyText(identity.ProductName, "Tessaly");
  return identity;
}

void SetTwainIdentity(const TW_IDENTITY& identity, HWND parent) {
  std::memcpy(&Twain().appIdentity, &identity, sizeof(TW_IDENTITY));
  Twain().twainParent = parent;
}

TW_UINT16 CallSourceManager(TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  TwainState& twain = Twain();
  if (!twain.dsmEntry) return TWRC_FAILURE;
  // The identity goes by address because in TWAIN the manager writes the Id it assigns into it at
  // MSG_OPENDSM, and later calls must carry that Id.
  return twain.dsmEntry(&twain.appIdentity, nullptr, group, dat, msg, data);
}

TW_UINT16 CallSource(TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  TwainState& twain = Twain();
  if (!twain.dsmEntry) return TWRC_FAILURE;
  return twain.dsmEntry(&twain.appIdentity, &twain.sourceIdentity, group, dat, msg, data);
}

bool OpenSourceManager() {
  TwainState& twain = Twain();
  if (twain.dsmLoaded) return true;
  // Our manager is built in: a module that is not registered is a manager
  // that is not installed, as a missing file would be.
  const HINSTANCE module = LoadLibrary(kManagerModule);
  // A failed load may give an error code below the first real handle, not just 0, hence the range
  // test.
  if (module < kFirstModuleHandle) return false;
  const auto entry = reinterpret_cast<DSMENTRYPROC>(GetProcAddress(module, kManagerEntry));
  if (!entry) {
    FreeLibrary(module);
    return false;
  }
  twain.dsmModule = module;
  // Set before MSG_OPENDSM is sent, since CallSourceManager fails while the entry is null. If the
  // manager refuses, it is cleared again so that no later call jumps into the freed module.
  twain.dsmEntry = entry;
  HWND parent = twain.twainParent;
  twain.dsmLoaded = CallSourceManager(DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent) == TWRC_SUCCESS;
  if (!twain.dsmLoaded) {
    FreeLibrary(module);
    twain.dsmModule = 0;
    twain.dsmEntry = nullptr;
  }
  return twain.dsmLoaded;
}

void CloseSourceManager() {
  TwainState& twain = Twain();
  if (!twain.dsmLoaded) return;
  HWND parent = twain.twainParent;
  // On a refusal the module stays loaded and the entry valid, because the manager is still open.
  if (CallSourceManager(DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent) != TWRC_SUCCESS) return;
  twain.dsmLoaded = false;
  FreeLibrary(twain.dsmModule);
  twain.dsmModule = 0;
  twain.dsmEntry = nullptr;
}

bool OpenSource() {
  TwainState& twain = Twain();
  if (!twain.sourceOpen)
    twain.sourceOpen = CallSourceManager(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &twain.sourceIdentity) == TWRC_SUCCESS;
  return twain.sourceOpen;
}

void CloseSource() {
  TwainState& twain = Twain();
  if (!twain.sourceOpen) return;
  if (CallSourceManager(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &twain.sourceIdentity) != TWRC_SUCCESS) return;
  twain.sourceOpen = false;
  EnableBlockedItems(true);
}

bool RequestMemoryTransfer() {
  TW_CAPABILITY capability{};
  capability.Cap = ICAP_XFERMECH;
  capability.ConType = TWON_ONEVALUE;
  capability.hContainer = GlobalAlloc(GHND, sizeof(TW_ONEVALUE));
  auto* one = LockAs<TW_ONEVALUE>(capability.hContainer);
  if (!one) return false;
  one->ItemType = TWTY_UINT16;
  one->Item = TWSX_MEMORY;
  // Unlocked before the call so that the source can lock the container itself. The block remains
  // this side's and is freed whatever the answer.
  GlobalUnlock(capability.hContainer);
  const TW_UINT16 result = CallSource(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability);
  GlobalFree(capability.hContainer);
  return result != TWRC_FAILURE;
}

bool EnableSource(bool showUI) {
  if (!Twain().sourceOpen) return false;
  // Greyed before the source is asked, and not undone here on failure: only a successful
  // CloseSource enables the items again, so a caller that gets false has to close the source.
  EnableBlockedItems(false);
  TW_USERINTERFACE ui = UserInterface(showUI);
  return CallSource(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui) == TWRC_SUCCESS;
}

void DisableSource() {
  if (!Twain().sourceOpen) return;
  TW_USERINTERFACE ui = UserInterface(false);
  // No flag tells whether the source was enabled, so this is sent to any open source. The answer
  // is ignored, and ShutDownSource goes on to close it either way.
  CallSource(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
}

// The order is fixed, innermost state first. It can be called from any state: with only the
// manager open, the first two steps return at once and just MSG_CLOSEDSM is sent.
void ShutDownSource() {
  DisableSource();
  CloseSource();
  CloseSourceManager();
}

}  // namespace tessaly
