// The Galley (dialog 522, procedure DBPROC): a list of the pieces of a
// pasted text that held tabs or line ends, from which the user drops pieces
// into fields with clicks on the form view.
//
// The Galley is modal: while it is open the rest of the program takes no
// keys, commands or clicks, except that
// - a left click on the form view with a piece chosen drops it: into the
//   field under the point (its text replaced, its rectangle fitted), or into
//   a new field with the current attributes whose top-left is the point.
//   The piece (at most 254 bytes) leaves the list; an empty piece stays and
//   drops nothing. No undo snapshot is taken; the current field, the input
//   mark and the edit text change only when the dropped field is the current
//   one, which is then opened afresh;
// - a left click on the page overview centres its view frame on the point
//   (kept inside the miniature) and scrolls the form view to match;
// - over the main window the pointer shows cursor 15 above the overview,
//   13 above the form view with a piece chosen, 14 elsewhere.
// Pieces not dropped are lost when it closes.
#pragma once

#include <string_view>

#include "platform/base/handles.h"

namespace tessaly {

// Opens the Galley over the left edge of the form view with the pieces of
// `text` (tools/galley_pieces.h) and returns when it is closed.
void OpenGalley(std::string_view text);

// The dialog while it is open, else none.
HWND GalleyWindow();

}  // namespace tessaly
