// Painting the form view: the page image at the view's scale, the fields'
// texts, the guide lines and the active tool's exclusive-or frame.
//
// The page is copied in bands of at most 16 KB of bitmap bits
// (view/page_bands.h), each a monochrome bitmap made over the page rows and
// blitted through the page <-> client mapping (view/view_geometry.h), so the
// context stretches or shrinks it: 0 bits show in the text colour (black), 1
// bits in the background colour (white). Only bands and fields that meet the
// update rectangle are drawn.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace tessaly {

// Sets `dc` (a context of the form view) to the page <-> client mapping of
// the view state with the scroll origin: logical units are page pixels.
void SetViewPageMapping(HDC dc, SIZE client);

// Drawings owned by the tools and the guide lines, installed by them; a
// hook left empty draws nothing.
struct ViewPaintHooks {
  // The guide lines across `pageRect` (page coordinates, the mapping set).
  void (*drawGuideLines)(HDC dc, const RECT& pageRect) = nullptr;
  // The select field tool's frames of the selected fields (client pixels).
  void (*drawSelectedFieldFrames)(HDC dc) = nullptr;
  // The select image tool's selection: its pixels when `withBitmap`, then
  // its dotted frame (client pixels); turns the marching phase off first.
  void (*drawImageSelection)(HDC dc, bool withBitmap) = nullptr;
};

ViewPaintHooks& PaintHooks();
void ResetPaintHooks();

// The active tool's exclusive-or frame on a client-pixel context: the input
// mark for the input data tool, else the tool's hook.
void RedrawToolFrame(HDC dc, bool withBitmap);

// Steps of a paint on `dc` (client pixels, MM_TEXT on entry and on return)
// for the update rectangle `update` (client pixels) of a view whose client
// area is `client`: with a page image in an open document its bands, then
// the fields, then (unless a re-layout is in progress or the select image
// tool is active) the guide lines. The tool frame is not drawn.
void PaintViewContents(HDC dc, const RECT& update, SIZE client);

// The WM_PAINT handling of the form view: BeginPaint, PaintViewContents for
// the paint rectangle, the tool frame when the repaint state is normal,
// EndPaint.
void PaintView(HWND view);

}  // namespace tessaly
