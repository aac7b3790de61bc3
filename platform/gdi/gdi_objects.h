// GDI objects: pens, brushes, bitmaps and fonts, numbered as HGDIOBJ.
//
// Ownership: every object made by a Create function belongs to the caller
// until DeleteObject. Stock objects (GetStockObject) are shared and are never
// deleted (DeleteObject on them returns true and does nothing). Deleting an
// object that is still selected into a device context is deferred: the call
// returns true and the object goes when the last context lets go of it (a
// selected bitmap's pixels stay valid meanwhile).
//
// Bitmaps: monochrome bitmaps (1 plane, 1 bit per pixel) keep the platform's
// row layout: rows top first, padded to 16 bits ((width + 15) / 16 * 2 bytes),
// most significant bit leftmost, 1 = white, 0 = black; pad bits are kept as
// written. Colour bitmaps (CreateCompatibleBitmap of a colour context) hold
// 32-bit pixels; their bits are exchanged as 4 bytes per pixel B, G, R, 0.
// A new bitmap without bits is black (all 0), as on the platform.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/logfont.h"
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_constants.h"

namespace tessaly {

struct BITMAP {
  int16_t bmType = 0;        // always 0
  int16_t bmWidth = 0;       // pixels
  int16_t bmHeight = 0;      // pixels
  int16_t bmWidthBytes = 0;  // bytes per row (even)
  uint8_t bmPlanes = 1;
  uint8_t bmBitsPixel = 1;   // 1 monochrome, 32 colour
  void* bmBits = nullptr;    // always null: use GetBitmapBits
};

struct LOGPEN {
  uint16_t lopnStyle = PS_SOLID;
  POINT lopnWidth;           // x = width
  COLORREF lopnColor = 0;
};

// 0 for an unknown index.
HGDIOBJ GetStockObject(int index);

// width 0 or 1 is a one-pixel (cosmetic) pen; wider pens are drawn one pixel
// wide. Styles PS_SOLID, PS_DOT (3 on, 3 off), PS_DASH, PS_NULL.
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);

// planes x bitsPerPixel must be 1 (monochrome) or 32 (colour); `bits` (may be
// null) holds the rows as described above. 0 for a size <= 0 or above 32767
// or more than 256 MB of pixels.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Monochrome when `dc` is a memory context with a monochrome bitmap selected
// (as a fresh memory context has), else colour. dc 0 = the display.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Copy up to `count` bytes of rows into / out of the bitmap; the bytes copied
// (0 on a bad handle).
int32_t SetBitmapBits(HBITMAP bitmap, uint32_t count, const void* bits);
int32_t GetBitmapBits(HBITMAP bitmap, uint32_t count, void* bits);

// Fills a BITMAP (bitmaps), LOGPEN (pens) or LOGFONT (fonts) when `size` is
// large enough; the bytes written, 0 on a bad handle or a short buffer.
int GetObject(HGDIOBJ object, int size, void* out);

bool DeleteObject(HGDIOBJ object);
template <typename Handle>
bool DeleteObject(Handle h) { return DeleteObject(ToGdiObject(h)); }

// Fonts: see text.h for the height semantics.
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 uint8_t italic, uint8_t underline, uint8_t strikeOut, uint8_t charSet,
                 uint8_t outPrecision, uint8_t clipPrecision, uint8_t quality,
                 uint8_t pitchAndFamily, const char* face);

// Drops every object and device context that is not stock (tests start clean).
void ResetGdiState();

}  // namespace tessaly
