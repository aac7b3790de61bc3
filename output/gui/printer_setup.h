// The program's one printer, the default printer WIN.INI [windows] "device"
// names: device contexts for printing, information contexts for measuring,
// the driver's setup dialog (Printer Setup) and the generic configuration of
// a device through its driver (the fax commands).
//
// Messages go to the main window (App().mainWindow) through ShowMessage.
// Contexts returned belong to the caller (DeleteDC).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/handles.h"

namespace tessaly {

// A device context of the default printer with the program's stored
// device-mode record (Printer()): the record is dropped first when it names
// another device, made from the driver's current settings when missing, and
// the orientation and the MERGECOPY rule are taken from it. None after
// message 19 "Can not create printer DC!" (stop icon).
HDC CreatePrinterDC();

// An information context of the default printer (no device-mode record).
// None after message 21 "Printer driver not installed!" when WIN.INI names
// no printer, or message 19 when the context cannot be made (exclamation
// icon both).
HDC CreatePrinterIC();

// What changes with the reference resolution, done by the shell: with `dc`
// (a device context of the printer, valid only during the call) standing in
// as the reference device, the font list is built again and the toolbox's
// font lists refilled. App().referenceDpi holds the new resolution then.
using ReferenceResolutionChange = std::function<void(HDC dc)>;

// Printer Setup: the driver's setup dialog over the stored record; a
// confirmed dialog replaces the record (the driver's WIN.INI defaults stay as
// they are). When the printer's resolution (the larger of LOGPIXELSX and
// LOGPIXELSY) then differs from App().referenceDpi, it becomes the reference
// resolution and `onChange` runs.
void RunPrinterSetup(const ReferenceResolutionChange& onChange);

// Configures a device through its driver (setup dialog when `prompt`) and
// stores the result as the driver's defaults; the orientation of the result
// becomes Printer().printerLandscape. Silent when the driver cannot be had.
void ConfigureDevice(HWND owner, const char* device, const char* driver, const char* port, bool prompt);

// The driver's current settings for a device (its device-mode record, as
// EXTDEVICEMODE copies it); empty when the driver cannot be had or has no
// EXTDEVICEMODE.
std::vector<uint8_t> DriverSettings(const char* driver, const char* device, const char* port);

}  // namespace tessaly
