// The select image tool's floating selection and the clipboard: Copy puts a
// monochrome copy of the floating pixels out as CF_BITMAP; Paste makes the
// clipboard's bitmap the floating selection; Delete (Cut, Clear) removes the
// floating selection from the view. The floating selection itself (drawing
// it, its display bitmap, laying it down on the page) is the tool's, reached
// through EditHooks() and PaintHooks().drawImageSelection.
#pragma once

namespace tessaly {

// A monochrome copy of ImageSel().floating as CF_BITMAP; nothing without
// floating pixels, when the copy cannot be made or the clipboard not opened.
void CopyImageSelection();

// Takes image snapshot 22, then makes the clipboard's CF_BITMAP the floating
// selection at the top-left of the present selection (the view's top-left
// without one), its size the bitmap's in client pixels, and draws it. A
// bitmap wider than the page shows message 32, one higher message 33 (both
// warning; both can appear), and nothing is pasted. Nothing happens while
// the select image tool has not joined its hooks.
void PasteImage();

// After the snapshot: the marching frame stopped, the frame removed, the
// area repainted from the page, the floating bitmaps deleted (none when the
// snapshot took them), the selection emptied and the image marked changed.
void DeleteImageSelection();

// Lays a floating selection down on the page (the tool's merge), if any.
void CommitFloatingSelection();

}  // namespace tessaly
