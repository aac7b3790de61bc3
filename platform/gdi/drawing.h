// Lines, shapes, fills and blits on a device context (see device_context.h
// for the mapping and state). Everything is clipped to the context.
//
// Lines and outlines use the selected pen and the mix mode (SetROP2); every
// pixel of one call is touched exactly once, so a drawing in R2_NOT,
// R2_XORPEN or R2_NOTXORPEN drawn twice leaves the pixels as before. Styled
// pens (PS_DOT, PS_DASH) fill their gaps with the background colour in OPAQUE
// mode, also through the mix mode. LineTo draws from the current position up
// to, not including, the end point, which becomes the current position.
//
// Colours: a colour drawn on a monochrome bitmap becomes white when its
// luminance is at least half, black otherwise.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_constants.h"

namespace tessaly {

// Win16 MoveTo: the previous position as MAKELONG(x, y).
uint32_t MoveTo(HDC dc, int x, int y);
bool MoveToEx(HDC dc, int x, int y, POINT* previous);
bool LineTo(HDC dc, int x, int y);

// Outline of [left, right) x [top, bottom) with the pen, the inside with the
// brush, both through the mix mode. With the null pen the filled area is
// [left, right - 1) x [top, bottom - 1), as on the platform.
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
// Corners are quarter ellipses of width x height.
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);

// [left, right) x [top, bottom) with the brush in plain copy (the mix mode is
// not used). Returns 1, 0 on failure.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// rop: PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS (any ROP3 without a source).
bool PatBlt(HDC dc, int x, int y, int width, int height, uint32_t rop);

// Copies the source rectangle to the destination rectangle with a ROP3 (any
// code, e.g. SRCCOPY, SRCAND, SRCINVERT, MERGECOPY with the destination's
// brush, WHITENESS). Both rectangles are logical units of their own contexts.
// A monochrome source on a colour destination shows 0 bits in the
// destination's text colour and 1 bits in its background colour; a colour
// source on a monochrome destination gives 1 (white) where a pixel equals the
// source context's background colour, 0 elsewhere. When the rectangles map to
// device sizes that differ, the pixels are stretched by the stretch mode
// (BLACKONWHITE by default: when shrinking, a pixel is black if any pixel
// combined into it is black, so 1-pixel ink lines survive). With SRCCOPY, a
// device pixel at the destination's edge that also shows logical pixels
// outside the rectangle is combined with what it shows already by the same
// rule, so a page copied band by band keeps the ink at the band edges
// (the area is expected to be erased before it is painted).
// Negative sizes (mirroring) are not supported: false.
bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, uint32_t rop);
bool StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, uint32_t rop);

}  // namespace tessaly
