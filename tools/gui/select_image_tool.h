// The select image tool (activeTool 2): dragging on the page encloses a
// rectangle whose pixels are lifted off the page on release (the page turns
// white under them) into a floating selection; the floating selection can be
// dragged and is merged back with AND (black wins, white is transparent)
// when the user clicks outside it, leaves the tool, or turns the page. Its
// dotted exclusive-or frame has a solid inverting frame blinking over it
// every 100 ms (view timer 22) while no drag is in progress.
//
// State: ImageSel() (tools/image_selection.h: the selection in view client
// pixels, the floating bitmap at page resolution and its display bitmap at
// the selection's client size, which the Edit commands share) and
// ImageTool() (tools/image_tool_state.h). The marching phase is
// Painting().marchingPhase.
//
// Failures: a bitmap or buffer that cannot be had shows "Not enough
// memory!" (error icon); a failed lift leaves no floating bitmap, a failed
// merge leaves the page as it was.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

constexpr UINT kMarchingTimer = 22;
constexpr UINT kMarchingPeriod = 100;  // ms

// Starts timer 22 on the form view (the tool became active).
void BeginImageTool();
// Merges a floating selection into the page (marching frame off, its frame
// erased), deletes both bitmaps, empties the selection, ends a drag in
// progress and kills timer 22 (the tool is left, or the page turns).
void EndImageTool();

// The page pixels under `client` (a selection in view client pixels) as a
// monochrome bitmap the selection's size in page pixels, the part beyond
// the page paper; with `clear`, the page is made paper there. None on
// failure.
HBITMAP LiftSelection(const RECT& client, bool clear);
// Lays `bitmap` down on the page with AND: the selection's page rectangle
// limited to the page (a negative left or top becomes 0, so a selection
// that stuck out there is laid down from its own top-left corner at the
// edge; beyond the right or bottom it is cut off). The image counts as
// changed and the overview is made anew, whatever happened.
void MergeFloating(const RECT& client, HBITMAP bitmap);
// A monochrome bitmap of width x height stretched from the whole of
// `bitmap` (black kept when it shrinks). None on failure.
HBITMAP ScaleBitmap(HBITMAP bitmap, int width, int height);
// `bitmap` onto `dc` at the rectangle's top-left, the rectangle's size, AND.
void DrawFloating(HDC dc, HBITMAP bitmap, const RECT& rect);

// WM_LBUTTONDOWN, WM_MOUSEMOVE and WM_LBUTTONUP over the form view (client
// pixels) while the tool is active with a page image in an open document.
// A move without the left button during a drag ends the drag there (its
// button-up was lost).
void SelectImageToolMouse(HWND view, UINT message, WPARAM wParam, POINT point);
// Timer 22: toggles the marching frame while it may.
void MarchingTick();
// The marching frame off (its solid frame erased when shown).
void StopMarching();

// The view's paint hook (PaintHooks().drawImageSelection): with `withBitmap`
// the display bitmap at the selection, then the dotted frame, and the solid
// frame while the marching phase is on; without, the frames only (the
// marching phase then goes off: drawn twice, the frames are gone).
void DrawImageSelection(HDC dc, bool withBitmap);

// The floating selection laid down and given up: the marching frame off,
// the frame erased, the merge, both bitmaps deleted, the selection empty
// (Paste commits one first; the Edit commands' hook).
void LayDownFloatingSelection();

// Around a change of the view's scale or origin: the selection is held in
// page pixels (the marching phase goes off: the caller repaints the view),
// then put back in client pixels at the new scale, its display bitmap made
// anew at its new size. Each does nothing when the other has not run or
// there is no selection.
void ImageSelectionToPage();
void ImageSelectionToClient();
// After a re-layout repainted the view (without the tools' frames): the
// selection converted back and drawn with its pixels and frame.
void ShowImageSelectionAfterRelayout();

// Joins the tool to the view's painting and the Edit commands' hooks
// (EditHooks(): laying the floating selection down, the display bitmap,
// the marching frame). Start-up calls it once the windows exist.
void InstallImageToolHooks();

}  // namespace tessaly
