// Printer escapes: the job and band protocol of a printer device context
// (one made by CreateDC on a print driver, see print_devices.h).
//
// Escape(dc, escape, inCount, in, out) returns, as on Windows 3.x:
// - SETABORTPROC (9): `in` is an ABORTPROC (not a pointer to one). The device
//   calls it with error 0 while it works (before each band and at each page
//   end); when it returns 0 the job is cancelled and the escape that called it
//   returns SP_APPABORT. Result 1.
// - STARTDOC (10): `in` is the document name (inCount its length, or -1 for up
//   to the NUL). Opens the document (for a "FILE:" port the print-to-file hook
//   of print_devices.h names the file first). > 0 on success; SP_USERABORT when
//   the hook declined, SP_ERROR when the output cannot be opened or a document
//   is already open.
// - NEWFRAME (1): ends the page; on a banding device only a page whose bands
//   are under way is ended (the empty band from NEXTBAND ends pages normally).
//   > 0 on success, SP_ERROR without an open document, SP_OUTOFDISK when the
//   page cannot be written, SP_APPABORT when the abort procedure said stop.
// - NEXTBAND (3): `out` is a RECT: the next band in device pixels. A banding
//   device (RASTERCAPS & RC_BANDING) gives bands of its band height, top to
//   bottom (portrait) or left to right (landscape), then an empty rectangle,
//   which ends the page; the next call begins the next page. A device without
//   banding gives the whole page once, then the empty band. What was drawn
//   outside the current band is lost. > 0 on success; SP_* on failure.
// - BANDINFO (24): `in` and `out` (either may be null) are BANDINFOSTRUCT; the
//   out answer is graphics and text wanted on the current band (its rectangle).
//   Result 1.
// - ENDDOC (11): writes or sends the document. > 0 on success; SP_ERROR (the
//   output was not completed; a temporary file never replaces an earlier one)
//   or SP_OUTOFDISK.
// - ABORTDOC (2): drops the document; nothing is written or sent. Result 1
//   (also without an open document).
// - GETPRINTINGOFFSET (13): `out` is a POINT: the printable area's corner from
//   the paper's corner, device pixels. Result 1.
// - QUERYESCSUPPORT (8): `in` points to a 16-bit escape number; 1 when the
//   device supports it, else 0.
// Any other escape, or a context that is no printer's: 0.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr int NEWFRAME = 1;
constexpr int ABORTDOC = 2;
constexpr int NEXTBAND = 3;
constexpr int QUERYESCSUPPORT = 8;
constexpr int SETABORTPROC = 9;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;
constexpr int GETPRINTINGOFFSET = 13;
constexpr int BANDINFO = 24;

constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

// (printer context, error) -> non-zero to go on.
using ABORTPROC = int (*)(HDC dc, int error);

struct BANDINFOSTRUCT {
  int16_t fGraphics = 0;  // BOOL
  int16_t fText = 0;      // BOOL
  RECT rcGraphics;
};

int Escape(HDC dc, int escape, int inCount, const void* in, void* out);

}  // namespace tessaly
