// Device contexts: window contexts (made by the window layer through
// surface_dc_qt.h), memory contexts (CreateCompatibleDC, drawing into the
// selected bitmap) and information contexts (CreateIC: capabilities and text
// metrics, no drawing).
//
// Coordinates given to drawing functions are logical; the mapping mode turns
// them into device pixels by the one rule of platform/base/raster_mapping.h,
// used alike by drawing, blitting, LPtoDP and DPtoLP: a point goes to
// floor((p - windowOrg) * viewportExt / windowExt) + viewportOrg, a filled
// or copied rectangle covers every device pixel that shows one of its
// logical pixels, and DPtoLP gives the first logical pixel a device pixel
// shows. In MM_TEXT one logical unit is one device pixel (the origins still
// apply). In MM_ANISOTROPIC the window and viewport extents must be non-zero
// and are taken as magnitudes (mirroring is not supported);
// SetWindowExt/SetViewportExt fail (return 0) in other modes. Switching to
// MM_TEXT resets the extents to 1.
//
// State saved by SaveDC and restored by RestoreDC: selected pen, brush, font
// and bitmap, mix mode, mapping (mode, origins, extents), text and background
// colours, background mode, stretch mode, character extra, current position,
// clip rectangle. RestoreDC(dc, -1) restores the last save; a positive level
// restores that save (levels above it are dropped).
//
// Defaults of a new context: BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT (bold; a
// printer's information context starts with DEVICE_DEFAULT_FONT, the same
// face at regular weight), R2_COPYPEN,
// MM_TEXT, text black, background white, OPAQUE, BLACKONWHITE, extra 0.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_constants.h"

namespace tessaly {

// A memory context compatible with `dc` (0 = the display) with a 1 x 1
// monochrome bitmap selected; 0 on failure.
HDC CreateCompatibleDC(HDC dc);
// driver "DISPLAY" (any case) or a registered driver (device_caps.h).
HDC CreateIC(const char* driver, const char* device, const char* port, const void* devMode);
HDC CreateDC(const char* driver, const char* device, const char* port, const void* devMode);
// For memory and information contexts and those of CreateDC; false for window
// contexts, which go back through the window layer (ReleaseDC, EndPaint).
bool DeleteDC(HDC dc);

int SaveDC(HDC dc);                  // the new save level (1, 2, ...), 0 on failure
bool RestoreDC(HDC dc, int level);

int GetDeviceCaps(HDC dc, int index);

// Selecting returns the previous object of that kind (0 on failure). A bitmap
// can be selected only into a memory context, and into one context at a time.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
inline HPEN SelectObject(HDC dc, HPEN pen) { return FromGdiObject<HPEN>(SelectObject(dc, ToGdiObject(pen))); }
inline HBRUSH SelectObject(HDC dc, HBRUSH brush) { return FromGdiObject<HBRUSH>(SelectObject(dc, ToGdiObject(brush))); }
inline HFONT SelectObject(HDC dc, HFONT font) { return FromGdiObject<HFONT>(SelectObject(dc, ToGdiObject(font))); }
inline HBITMAP SelectObject(HDC dc, HBITMAP bitmap) { return FromGdiObject<HBITMAP>(SelectObject(dc, ToGdiObject(bitmap))); }

// Each setter returns the previous value (0 on a bad context).
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);     // TRANSPARENT or OPAQUE
int GetBkMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Mapping. The DWORD results pack the previous x (or extent) in the low word
// and y in the high word, as MAKELONG(x, y).
int SetMapMode(HDC dc, int mode);    // MM_TEXT or MM_ANISOTROPIC; previous mode, 0 for others
int GetMapMode(HDC dc);
uint32_t SetWindowOrg(HDC dc, int x, int y);
uint32_t SetWindowExt(HDC dc, int x, int y);
uint32_t SetViewportOrg(HDC dc, int x, int y);
uint32_t SetViewportExt(HDC dc, int x, int y);
uint32_t GetWindowOrg(HDC dc);
uint32_t GetWindowExt(HDC dc);
uint32_t GetViewportOrg(HDC dc);
uint32_t GetViewportExt(HDC dc);
// Convert in place; results are clamped to the 16-bit range.
bool LPtoDP(HDC dc, POINT* points, int count);
bool DPtoLP(HDC dc, POINT* points, int count);

// Clip rectangle in logical units, intersected with the context's own clip
// (window contexts are further limited to their paint area). The returned
// value is 1 (NULLREGION) when nothing is left, 2 (SIMPLEREGION) otherwise, 0 on error.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

}  // namespace tessaly
