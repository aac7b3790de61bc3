// Rendering the form page on a printer device context: the page image
// (scaled from its resolution to the reference resolution) and the field
// texts, placed by PrintSettings' offsets. Devices that take the whole page
// get the image in strips through a scaled mapping; banding devices get it
// band by band, in row bands (portrait) or column bands (landscape, as
// Printer().printerLandscape says). The status bar and dialog 510 show the
// progress; Cancel stops at the next check.
#pragma once

#include "output/gui/print_job.h"
#include "output/print_settings.h"
#include "platform/base/handles.h"

namespace tessaly {

// The whole of one page: stores HORZRES and VERTRES in NewForm()'s
// newPageWidth and newPageHeight, renders, and ends the job (EndPrintJob,
// which deletes dc). Form only never reads the fields; text only never
// touches the page image.
PrintOutcome PrintPage(HDC dc, PrintMode mode);

// Renders the page without ending it (for jobs of several pages: end each
// page with EndPrintedPage, the job with EndPrintJob).
void RenderPage(HDC dc, PrintMode mode);

// The Print command after dialog 511: a device context of the default
// printer, the job, the page. Shows "Can not create printer DC!" when the
// "Printing" dialog cannot be made, and a message when the job failed.
void PrintCommand();

// The message for a failed job (the program's own text), on the main window.
void ShowPrintFailure();

}  // namespace tessaly
