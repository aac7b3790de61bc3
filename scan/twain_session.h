// The TWAIN steps the program takes: loading and opening the source
// manager, opening, enabling, disabling and closing the source, and the
// calls themselves. Every call is DSM_ENTRY(appIdentity, destination, ...),
// the destination none for the manager's triplets and sourceIdentity for the
// source's.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/base/twain.h"

namespace tessaly {

// The identity the program announces: Id 0, version 1.0 (USA, "Tessaly
// V1.10"), protocol 1.0, DG_CONTROL | DG_IMAGE, the maker, "Tessaly".
TW_IDENTITY ProgramTwainIdentity();

// At start-up: the identity and the window that owns the source's dialogs.
void SetTwainIdentity(const TW_IDENTITY& identity, HWND parent);

// TWRC_FAILURE when the manager is not loaded.
TW_UINT16 CallSourceManager(TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data);
TW_UINT16 CallSource(TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data);

// Loads "TWAIN.DLL", looks up "DSM_ENTRY" and opens the manager with
// twainParent (MSG_OPENDSM); true when loaded and open (also when it was).
bool OpenSourceManager();
// MSG_CLOSEDSM; on success the module is freed.
void CloseSourceManager();
// MSG_OPENDS with sourceIdentity (Id 0 and no ProductName: the default
// source); true when the source is open.
bool OpenSource();
// MSG_CLOSEDS; on success the blocked menu items are enabled again.
void CloseSource();
// Sets ICAP_XFERMECH to TWSX_MEMORY (a one-value container); any answer but
// TWRC_FAILURE counts as success.
bool RequestMemoryTransfer();
// Greys the blocked menu items and enables the source with (showUI) or
// without its user interface; true on TWRC_SUCCESS. False when no source is
// open.
bool EnableSource(bool showUI = true);
void DisableSource();
// DisableSource, CloseSource, CloseSourceManager.
void ShutDownSource();

}  // namespace tessaly
