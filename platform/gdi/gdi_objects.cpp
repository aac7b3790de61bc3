/*
 * Creates pens, brushes, bitmaps and fonts, and copies their contents in and out. Each Create
 * function fills a GdiObject with one kind of data and registers it through AddObject, whose
 * result becomes the typed handle. The other functions look the object up again by handle and
 * return 0 if that fails. Monochrome bitmaps are stored as packed rows and colour ones as a
 * QImage, so every transfer of bits has two paths.
 */
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstring>

#include "platform/base/mono_rows.h"
#include "platform/gdi/gdi_state_qt.h"

namespace tessaly {
namespace {

// 256 MB. An 8192 by 8192 colour bitmap needs exactly this much and is still accepted.
constexpr size_t kMaxBitmapBytes = size_t{256} << 20;

uint32_t ColourBytesPerRow(int32_t width) { return static_cast<uint32_t>(width) * 4; }

// The upper limit for both bit copying functions, which cut the caller's count down to it.
size_t BitmapByteCount(const BitmapObject& b) {
  if (b.mono) return b.bits.size();
  return static_cast<size_t>(ColourBytesPerRow(b.width)) * b.height;
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style < PS_SOLID || style > PS_NULL) return HPEN{};
  Gdi();
  GdiObject o;
  // A width of zero or less becomes 1, and the mask keeps only the three colour bytes of the
  // COLORREF.
  o.data = PenObject{style, std::max(width, 1), colour & 0xFFFFFF};
  return FromGdiObject<HPEN>(AddObject(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  Gdi();
  GdiObject o;
  o.data = BrushObject{false, colour & 0xFFFFFF};
  return FromGdiObject<HBRUSH>(AddObject(std::move(o)));
}

// Both bitmap creators end here, so the limits on size and memory are checked in one place, before
// anything is registered.
static HBITMAP MakeBitmap(int width, int height, bool mono, const void* monoBits = nullptr) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return HBITMAP{};
  BitmapObject b;
  b.width = width;
  b.height = height;
  b.mono = mono;
  if (mono) {
    auto bytes = MonoBitmapBytes(width, height, kMaxBitmapBytes);
    if (!bytes) return HBITMAP{};
    b.stride = MonoStride(width);
    if (monoBits) {
      const auto* in = static_cast<const uint8_t*>(monoBits);
      // Reads the whole bitmap from the caller, padding included: 10 by 3 pixels has rows of 2
      // bytes, so 6 bytes must be there.
      b.bits.assign(in, in + *bytes);
    } else {
      b.bits.assign(*bytes, 0x00);
    }
  } else {
    // The product is formed in 64 bits because 32767 * 32767 * 4 does not fit in an int.
    if (static_cast<uint64_t>(width) * height * 4 > kMaxBitmapBytes) return HBITMAP{};
    b.colour = QImage(width, height, QImage::Format_RGB32);
    if (b.colour.isNull()) return HBITMAP{};
    // Black with full alpha; SetBitmapBits keeps the top byte at 0xFF as well.
    b.colour.fill(0xFF000000u);
  }
  Gdi();
  GdiObject o;
  o.data = std::move(b);
  return FromGdiObject<HBITMAP>(AddObject(std::move(o)));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // Only the product counts, so 4 planes of 8 bits are taken as 32-bit colour just like 1 plane of
  // 32.
  unsigned depth = static_cast<unsigned>(planes) * bitsPerPixel;
  if (depth != 1 && depth != 32) return HBITMAP{};
  // Only monochrome bits go in at creation. Colour bits need converting pixel by pixel, which
  // SetBitmapBits does below, reading width * height * 4 bytes.
  HBITMAP h = MakeBitmap(width, height, depth == 1, depth == 1 ? bits : nullptr);
  if (!IsNull(h) && bits && depth != 1) {
    BitmapObject* b = BitmapOf(h);
    SetBitmapBits(h, static_cast<uint32_t>(BitmapByteCount(*b)), bits);
  }
  return h;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  bool mono = false;
  if (DeviceContext* c = ContextOf(dc)) {
    if (c->kind == DcKind::kMemory) {
      BitmapObject* selected = BitmapOf(c->state.bitmap);
      // A memory context follows the bitmap selected into it; only when there is none does the
      // context's own colour setting decide.
      mono = selected ? selected->mono : !c->colourCompatible;
    } else {
      mono = !c->colourCompatible;
    }
  } else if (!IsNull(dc)) {
    // A handle that is not null but names no context fails, whereas a null one goes on to make a
    // colour bitmap.
    return HBITMAP{};
  }
  return MakeBitmap(width, height, mono);
}

int32_t SetBitmapBits(HBITMAP bitmap, uint32_t count, const void* bits) {
  BitmapObject* b = BitmapOf(bitmap);
  if (!b || !bits) return 0;
  size_t n = std::min<size_t>(count, BitmapByteCount(*b));
  const auto* in = static_cast<const uint8_t*>(bits);
  if (b->mono) {
    std::memcpy(b->bits.data(), in, n);
    return static_cast<int32_t>(n);
  }
  uint32_t rowBytes = ColourBytesPerRow(b->width);
  // Rows have no padding, so a byte offset gives the pixel directly: with a width of 10, rows are
  // 40 bytes and offset 48 is row 1, column 2.
  for (size_t i = 0; i < n; i += 4) {
    size_t row = i / rowBytes, col = (i % rowBytes) / 4;
    uint8_t px[4] = {0, 0, 0, 0};
    // The count may end inside a pixel. With 6 bytes, the second pixel gets its blue and green
    // from the caller and its red as 0.
    std::memcpy(px, in + i, std::min<size_t>(4, n - i));
    auto* line = reinterpret_cast<QRgb*>(b->colour.scanLine(static_cast<int>(row)));
    // Bytes arrive as B, G, R and an unused fourth, and are put together as 0xFFRRGGBB.
    line[col] = 0xFF000000u | (uint32_t{px[2]} << 16) | (uint32_t{px[1]} << 8) | px[0];
  }
  return static_cast<int32_t>(n);
}

int32_t GetBitmapBits(HBITMAP bitmap, uint32_t count, void* bits) {
  BitmapObject* b = BitmapOf(bitmap);
  if (!b || !bits) return 0;
  size_t n = std::min<size_t>(count, BitmapByteCount(*b));
  auto* out = static_cast<uint8_t*>(bits);
  if (b->mono) {
    std::memcpy(out, b->bits.data(), n);
    return static_cast<int32_t>(n);
  }
  uint32_t rowBytes = ColourBytesPerRow(b->width);
  for (size_t i = 0; i < n; i += 4) {
    size_t row = i / rowBytes, col = (i % rowBytes) / 4;
    QRgb p = reinterpret_cast<const QRgb*>(b->colour.constScanLine(static_cast<int>(row)))[col];
    uint8_t px[4] = {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16), 0};
    // The last copy is cut to the bytes that remain, so nothing is written beyond the count the
    // caller gave.
    std::memcpy(out + i, px, std::min<size_t>(4, n - i));
  }
  return static_cast<int32_t>(n);
}

// The object's kind selects the structure. A buffer smaller than the whole structure gets nothing
// rather than a part of it, and a brush falls through to the final 0.
int GetObject(HGDIOBJ object, int size, void* out) {
  GdiObject* o = ObjectOf(object);
  if (!o || !out || size <= 0) return 0;
  if (auto* b = std::get_if<BitmapObject>(&o->data)) {
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP bm;
    bm.bmWidth = static_cast<int16_t>(b->width);
    bm.bmHeight = static_cast<int16_t>(b->height);
    bm.bmWidthBytes = static_cast<int16_t>(b->mono ? b->stride : static_cast<int32_t>(ColourBytesPerRow(b->width)));
    bm.bmPlanes = 1;
    bm.bmBitsPixel = b->mono ? 1 : 32;
    // Built locally and copied as bytes, so the caller's buffer needs no particular alignment.
    std::memcpy(out, &bm, sizeof bm);
    return sizeof bm;
  }
  if (auto* p = std::get_if<PenObject>(&o->data)) {
    if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
    LOGPEN lp;
    lp.lopnStyle = static_cast<uint16_t>(p->style);
    lp.lopnWidth.x = static_cast<int16_t>(p->width);
    lp.lopnColor = p->colour;
    std::memcpy(out, &lp, sizeof lp);
    return sizeof lp;
  }
  if (auto* f = std::get_if<FontObject>(&o->data)) {
    if (size < static_cast<int>(sizeof(LOGFONT))) return 0;
    // Returns the description the font was created with, not the face or height it was realised
    // at.
    std::memcpy(out, &f->logFont, sizeof(LOGFONT));
    return sizeof(LOGFONT);
  }
  return 0;
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return HFONT{};
  Gdi();
  GdiObject o;
  // The LOGFONT is copied, so the caller's may go away. The null realisation is filled in by the
  // first Realize, so creating a font costs no font lookup.
  o.data = FontObject{*font, nullptr};
  return FromGdiObject<HFONT>(AddObject(std::move(o)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 uint8_t italic, uint8_t underline, uint8_t strikeOut, uint8_t charSet,
                 uint8_t outPrecision, uint8_t clipPrecision, uint8_t quality,
                 uint8_t pitchAndFamily, const char* face) {
  LOGFONT lf;
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWidth = static_cast<int16_t>(width);
  lf.lfEscapement = static_cast<int16_t>(escapement);
  lf.lfOrientation = static_cast<int16_t>(orientation);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  // A null face counts as no name, which leaves the choice of face to pitch and family.
  SetFaceName(lf, face ? face : "");
  return CreateFontIndirect(&lf);
}

}  // namespace tessaly
