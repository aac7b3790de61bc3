// The clipboard, exchanged with the desktop's.
//
// Formats: CF_TEXT, a movable memory block (global_memory.h) holding
// NUL-terminated bytes in the ANSI code page (the text ends at the first NUL
// or at the end of the block); CF_BITMAP, a bitmap (gdi_objects.h),
// monochrome (1 plane, 1 bit) or colour.
//
// Contract:
// - OpenClipboard(hwnd) fails while another window (or, for hwnd none,
//   anybody) has the clipboard open; the window that has it open may open it
//   again. GetClipboardData, SetClipboardData and EmptyClipboard need it
//   open; IsClipboardFormatAvailable does not.
// - EmptyClipboard frees what the clipboard holds. SetClipboardData gives the
//   handle to the clipboard, which frees it when the data is replaced or
//   emptied: the caller must not use or free it afterwards. It returns the
//   handle, or 0 (nothing taken) when the clipboard is not open, the format is
//   not one of the two or the handle names no block or bitmap.
// - CloseClipboard hands what was emptied or set since opening to the
//   desktop: text as Unicode text (CR LF pairs become line feeds), a bitmap
//   as an image (monochrome: 0 black, 1 white).
// - When another program has put something on the desktop clipboard since,
//   GetClipboardData gives it as our formats: text converted to the code page
//   (lone line feeds become CR LF, as the program's texts break lines; a
//   text with a character the code page cannot hold is not given: CF_TEXT
//   then answers 0 though IsClipboardFormatAvailable says text is there), an
//   image as a monochrome bitmap (a pixel darker than half grey, over white
//   where it is transparent, is black). The handle returned belongs to the
//   clipboard: copy the data before closing; it stays valid until the
//   clipboard's contents change.
// All calls come from the one user-interface thread.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

using HANDLE = uint16_t;  // a memory block or a GDI object, by format

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;

bool OpenClipboard(HWND hwnd);
bool CloseClipboard();
bool EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
bool IsClipboardFormatAvailable(UINT format);

// Closes the clipboard and frees everything it holds, ours and converted
// desktop data; the desktop clipboard itself is left alone. For tests; call
// it before the memory blocks and GDI objects are reset.
void ResetClipboard();

}  // namespace tessaly
