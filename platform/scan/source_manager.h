// The scanner source manager: the module "TWAIN.DLL" with its entry
// "DSM_ENTRY", which lists the SANE devices (network devices too) and any
// source a test registers, lets the user choose one, opens it and routes the
// application's triplets to it.
//
// The manager's own triplets (dest none):
//   DAT_PARENT   MSG_OPENDSM (data: HWND*, the parent), MSG_CLOSEDSM (fails
//                while a source is open)
//   DAT_IDENTITY MSG_GETDEFAULT, MSG_GETFIRST / MSG_GETNEXT (TWRC_ENDOFLIST
//                after the last), MSG_USERSELECT (the selection dialog;
//                TWRC_CANCEL when the user cancels), MSG_OPENDS, MSG_CLOSEDS
//   DAT_STATUS   MSG_GET: the manager's condition code
// Every other triplet goes to the open source whose Id dest carries
// (TWCC_BADDEST when none is).
//
// The default source is the one chosen last in the selection dialog, kept
// in WIN.INI ([TWAIN] "Default Source", the device name); when there is none
// or it is gone, the first source listed. MSG_OPENDS opens the source whose
// Id the identity carries, else the one its ProductName names, else the
// default; it fills the identity (ProductName = the device name, cut to 33
// bytes; Manufacturer and ProductFamily = vendor and model).
// User-interface thread only.
#pragma once

#include "platform/base/twain.h"

namespace tessaly {

constexpr const char* kSourceManagerModule = "TWAIN.DLL";
constexpr const char* kSourceManagerEntry = "DSM_ENTRY";
constexpr const char* kDefaultSourceSection = "TWAIN";
constexpr const char* kDefaultSourceKey = "Default Source";

TW_UINT16 DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* dest, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg,
                    TW_MEMREF data);

// Makes the manager loadable by name (library_modules.h).
void RegisterSourceManagerModule();

// Closes every open source and the SANE session, forgets the listed and
// registered sources and the window layer's hooks.
void ResetSourceManager();

}  // namespace tessaly
