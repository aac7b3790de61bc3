// The Create New Form dialog (template 505) and its procedure.
//
// The user picks a paper row or types a size; on OK the page size in pixels
// of the reference device is left in NewForm() (document/new_form_state.h)
// and the dialog returns 1; Cancel returns 0. The row, the unit and the size
// stay in NewForm() for the next run, whichever way the dialog ends.
// Sizes are computed with Process().referenceDpi; the "Screen Size" row and the
// smallest page accepted come from Process().displayWidth / displayHeight.
#pragma once

#include "document/process_globals.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Control numbers of template 505.
constexpr int IDC_PAPER_LIST = 400;
constexpr int IDC_PAPER_WIDTH = 401;
constexpr int IDC_PAPER_HEIGHT = 402;
constexpr int IDC_UNIT_INCH = 600;
constexpr int IDC_UNIT_CM = 601;
constexpr int IDC_UNIT_PIXEL = 602;

// The dialog procedure. WM_INITDIALOG's lParam is the reference device (an
// HDC as its 16-bit number): its HORZRES x VERTRES is the "Printer Size" row.
int NEWDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 505 modally over `owner` (the module instance is the owner's)
// with `referenceDevice` for the printer row. True after OK, with the page
// size (also in NewForm()) in *pageSize; false after Cancel or when the
// dialog cannot be made, *pageSize untouched. An accepted size always fits
// SIZE's 16-bit sides.
bool RunNewFormDialog(HWND owner, HDC referenceDevice, SIZE* pageSize);

}  // namespace tessaly
