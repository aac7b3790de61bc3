// The print devices: the built-in drivers, the system's CUPS queues, and the
// WIN.INI entries through which the program finds them.
//
// After InstallPrintDevices() (once at start-up; again is harmless):
// - CreateIC/CreateDC (device_context.h) know the drivers below; CreateDC
//   gives a printer context for the escapes of print_escapes.h, drawn on with
//   the ordinary GDI. Its GetDeviceCaps: HORZRES/VERTRES the printable area in
//   device pixels, LOGPIXELSX/Y the resolution, RASTERCAPS with RC_BANDING
//   only for the raster device with a band height, TECHNOLOGY DT_RASPRINTER,
//   1 bit per pixel (memory contexts made compatible with it are monochrome).
//   A device-mode record (device_mode.h) passed to CreateIC/CreateDC chooses
//   orientation, paper, resolution, band height and format; without one the
//   driver's stored defaults apply (driver_modules.h, DM_UPDATE).
// - LoadLibrary("<driver>.DRV") gives the driver module with EXTDEVICEMODE.
// - WIN.INI [windows] "device" and the [devices] section come from the file
//   when the user set them there. Otherwise "device" is the CUPS default
//   destination ("<queue>,CUPS,<device URI>"), else the PDF device; and
//   [devices] lists every CUPS queue ("<queue>=CUPS,<device URI>", driver
//   CUPSFAX for a queue whose name, make and model or device URI says "fax").
//   The built-in devices are listed in [devices] always (unless the file has
//   a key of the same name):
//     "PDF"            = "TSPDF,FILE:"      port: a file path, or FILE:
//     "Raster Printer" = "TSRASTER,FILE:"   port: a .png or .pbm path, or FILE:
//     "Telvane"        = "TSFAX,Fax/Modem"
//   The system's queues are asked for at most once a second (ForgetSystemPrinters
//   asks again at the next look-up); libcups finds the scheduler as usual
//   (CUPS_SERVER, client.conf; none running means no queues).
//
// Output of each device:
// - PDF: one PDF page per page, the paper size of the record, the page image
//   as one lossless 1-bit image (none when the page has no ink) and the texts
//   as real text in their fonts. Written to a temporary file beside the target,
//   renamed into place at ENDDOC.
// - Raster Printer: each page as a 1-bit image at the record's resolution:
//   PNG, or PBM (P4) when the format is kRasterPbm or the path ends in ".pbm"
//   (".png" always PNG). Page 1 goes to the path itself, page n > 1 to the path
//   with "-n" before the extension. With a band height the device bands.
// - Telvane (fax): draws at 204 dpi, 1728 pixels across; each page is scaled to
//   196 dpi vertically (a row is ink where any row it stands for is) and the
//   pages go as one CCITT Group 4 TIFF (204 x 196 dpi, MINISWHITE) into the
//   outbox folder, WIN.INI [Tessaly] "FaxOutbox" (default
//   $XDG_DATA_HOME/tessaly/fax-outbox, or ~/.local/share/...). Then, when
//   [Tessaly] "FaxSend" names a program, it is started (detached, no shell)
//   with the TIFF's path as its one argument; ENDDOC fails (SP_ERROR, the file
//   stays in the outbox) when it cannot be started.
// - CUPS queues (driver CUPS or CUPSFAX, device = the queue name): the page as
//   a PDF (as above) placed at the queue's printable-area offset on the paper,
//   sent through libcups as one job ("copies", "media", "orientation-requested"
//   from the record, "print-scaling=none"). GETPRINTINGOFFSET and the printable
//   area come from the queue's media margins (PPD ImageableArea or IPP
//   media-*-margin); none known means the whole paper.
// - The port "FILE:" (PDF, raster): at STARTDOC the print-to-file procedure
//   names the file; without one, or when it declines, STARTDOC fails.
#pragma once

#include <functional>

#include "platform/base/handles.h"
#include "platform/print/device_mode.h"

namespace tessaly {

constexpr const char* kPdfDevice = "PDF";
constexpr const char* kPdfDriver = "TSPDF";
constexpr const char* kRasterDevice = "Raster Printer";
constexpr const char* kRasterDriver = "TSRASTER";
constexpr const char* kFaxDevice = "Telvane";
constexpr const char* kFaxDriver = "TSFAX";
constexpr const char* kFaxPort = "Fax/Modem";
constexpr const char* kCupsDriver = "CUPS";
constexpr const char* kCupsFaxDriver = "CUPSFAX";
constexpr const char* kFilePort = "FILE:";

void InstallPrintDevices();
// Drops every job (without writing), module handle, the device-mode hook and
// the print-to-file procedure, and forgets the system's queues (tests).
void ResetPrintDevices();

// A hook installed (by a test driver) sees every setup dialog of a driver
// (EXTDEVICEMODE with DM_PROMPT) before it is shown: it may change `mode` and
// return IDOK or IDCANCEL in the dialog's place, or return 0 to let the
// dialog show. An empty function removes it.
using DeviceModeHook = std::function<int(DeviceMode& mode)>;
void SetDeviceModeHook(DeviceModeHook hook);
// The next look-up of [windows] "device" or [devices] asks CUPS again.
void ForgetSystemPrinters();

// Names the output file of a job on the port "FILE:": fills `path` (a
// NUL-terminated file name within `size` bytes) and returns true, or false to
// cancel the job. `device` is the device name, `extension` the usual one
// ("pdf", "png", "pbm").
using PRINTFILEPROC = bool (*)(const char* device, const char* extension, char* path, int size);
void SetPrintFileProc(PRINTFILEPROC proc);

}  // namespace tessaly
