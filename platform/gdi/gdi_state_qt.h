// The drawing layer's process state: the object table and the device
// contexts. Internal to platform/gdi.
#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/logfont.h"
#include "platform/base/raster_mapping.h"
#include "platform/base/win_types.h"
#include "platform/gdi/device_caps.h"

namespace tessaly {

struct PenObject {
  int style = 0;
  int width = 1;
  COLORREF colour = 0;
};

struct BrushObject {
  bool null = false;
  COLORREF colour = 0;
};

struct BitmapObject {
  int32_t width = 0;
  int32_t height = 0;
  bool mono = true;
  int32_t stride = 0;          // mono: bytes per row
  std::vector<uint8_t> bits;   // mono rows
  QImage colour;               // colour bitmaps, Format_RGB32
};

struct RealizedFont;  // gdi_font_qt.h
struct SurfaceTextRun;  // surface_dc_qt.h

struct FontObject {
  LOGFONT logFont;
  std::shared_ptr<RealizedFont> realized;  // made on first use
};

struct GdiObject {
  std::variant<PenObject, BrushObject, BitmapObject, FontObject> data;
  bool stock = false;
  bool deletePending = false;
  int selections = 0;  // contexts (and saved states) holding it
};

enum class DcKind { kSurface, kMemory, kInfo };

struct DcState {
  HPEN pen{};
  HBRUSH brush{};
  HFONT font{};
  HBITMAP bitmap{};  // memory contexts
  int rop2 = 13;     // R2_COPYPEN
  int mapMode = 1;   // MM_TEXT
  AxisMapping mapX;
  AxisMapping mapY;
  COLORREF textColour = 0x000000;
  COLORREF bkColour = 0xFFFFFF;
  int bkMode = 2;        // OPAQUE
  int stretchMode = 1;   // BLACKONWHITE
  int charExtra = 0;
  int32_t curX = 0;
  int32_t curY = 0;
  std::optional<QRegion> clip;  // device coordinates; none = whole surface
};

struct DeviceContext {
  DcKind kind = DcKind::kMemory;
  QImage* target = nullptr;  // surface contexts
  HBITMAP monoTarget{};      // surface contexts drawing into a monochrome bitmap instead
  QPoint origin;
  QRegion surfaceClip;       // target coordinates
  std::function<void(const QRect&)> onDrawn;
  std::function<void()> onDelete;
  std::function<void(const SurfaceTextRun&)> textSink;  // surface contexts: glyphs go here, not to pixels
  bool deletable = true;     // false for window contexts (released through the window layer)
  int scale = 1;             // target pixels per device pixel: a window's backing store on a HiDPI screen
  DeviceCaps caps;
  bool colourCompatible = true;  // what CreateCompatibleBitmap makes without a mono bitmap selected
  DcState state;
  std::vector<DcState> saved;
};

struct GdiState {
  std::vector<std::optional<GdiObject>> objects;        // index = HGDIOBJ value
  std::vector<uint16_t> freeObjects;                    // empty slots of `objects`, reused first
  std::vector<std::optional<DeviceContext>> contexts;   // index = HDC value
  HBITMAP defaultBitmap{};  // the 1 x 1 monochrome bitmap of new memory contexts
};

GdiState& Gdi();

GdiObject* ObjectOf(HGDIOBJ h);
template <typename T>
T* ObjectAs(HGDIOBJ h) {
  GdiObject* o = ObjectOf(h);
  return o ? std::get_if<T>(&o->data) : nullptr;
}
inline PenObject* PenOf(HPEN h) { return ObjectAs<PenObject>(ToGdiObject(h)); }
inline BrushObject* BrushOf(HBRUSH h) { return ObjectAs<BrushObject>(ToGdiObject(h)); }
inline BitmapObject* BitmapOf(HBITMAP h) { return ObjectAs<BitmapObject>(ToGdiObject(h)); }
inline FontObject* FontOf(HFONT h) { return ObjectAs<FontObject>(ToGdiObject(h)); }

HGDIOBJ AddObject(GdiObject object);
DeviceContext* ContextOf(HDC dc);
HDC AddContext(DeviceContext context);
// The state drawing uses: the context's own, with the mapping carried onto
// the target's pixels (scaled by the surface's device scale). What the
// program sets and reads (origins, extents, LPtoDP) stays in device pixels.
DcState PixelState(const DeviceContext& c);
// A device rectangle in the target's pixels.
inline QRect ScaledRect(const QRect& r, int scale) {
  return QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

// A context of `kind` with the default state (and, for memory contexts, the
// 1 x 1 monochrome bitmap selected).
DeviceContext NewContext(DcKind kind, const DeviceCaps& caps);
void RemoveContext(HDC dc);

// Selection counting (deferred deletion happens when the count falls to 0).
void Retain(HGDIOBJ h);
void Release(HGDIOBJ h);
void RetainState(const DcState& s);
void ReleaseState(const DcState& s);

}  // namespace tessaly
