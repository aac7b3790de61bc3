/*
 * Creates, saves, restores and deletes device contexts and changes the drawing state each one
 * holds. Every call first resolves its handle with ContextOf and returns a zero or false result
 * when that fails. The state holds the selected objects, whose selection counts must stay in step:
 * SelectObject and RestoreDC move them, and SaveDC adds to them. Mapping values are stored
 * unscaled, while the clip is stored in target pixels, so PixelState stands between the two.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_state_qt.h"

namespace tessaly {

// Declared here because device_caps.h does not offer it; the signature must match the definition.
const DeviceDriver* FindDeviceDriver(const std::string& driver);  // device_caps.cpp

namespace {

// A printer's default font is its own regular-weight one; the display's is
// the bold System font.
DcState DefaultState(const DeviceCaps& caps) {
  DcState s;
  s.pen = FromGdiObject<HPEN>(GetStockObject(BLACK_PEN));
  s.brush = FromGdiObject<HBRUSH>(GetStockObject(WHITE_BRUSH));
  s.font = FromGdiObject<HFONT>(GetStockObject(caps.technology == DT_RASPRINTER ? DEVICE_DEFAULT_FONT : SYSTEM_FONT));
  return s;
}

// Keeps the low 16 bits of each value, so negatives survive as two's complement: (-1, 2) packs to
// 0x0002FFFF.
uint32_t Pack(int32_t x, int32_t y) {
  return static_cast<uint32_t>(MAKELONG(static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
}

int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767)); }

bool IsDisplay(const char* driver) {
  if (!driver) return false;
  std::string d(driver);
  std::transform(d.begin(), d.end(), d.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return d == "DISPLAY";
}

// Holders of `h` among this context's current and saved states.
int HoldersIn(const DeviceContext& c, HBITMAP h) {
  int n = c.state.bitmap == h ? 1 : 0;
  for (const DcState& s : c.saved) n += s.bitmap == h ? 1 : 0;
  return n;
}

}  // namespace

// A copy of the state that maps straight to target pixels. Scaling only the viewport side
// multiplies the whole result: at scale 2, with viewport origin 10 and extents of 1, logical 5
// gives 5 * 2 + 20 = 30, twice the unscaled 15. The context itself is left unchanged.
DcState PixelState(const DeviceContext& c) {
  DcState s = c.state;
  if (c.scale == 1) return s;
  for (AxisMapping* axis : {&s.mapX, &s.mapY}) {
    axis->viewportOrg *= c.scale;
    axis->viewportExt *= c.scale;
  }
  return s;
}

DeviceContext NewContext(DcKind kind, const DeviceCaps& caps) {
  DeviceContext c;
  c.kind = kind;
  c.caps = caps;
  c.state = DefaultState(caps);
  // Only memory contexts hold a bitmap from the start.
  if (kind == DcKind::kMemory) c.state.bitmap = Gdi().defaultBitmap;
  return c;
}

HDC CreateCompatibleDC(HDC dc) {
  DeviceCaps caps = DisplayDeviceCaps();
  bool colour = true;
  if (!IsNull(dc)) {
    DeviceContext* ref = ContextOf(dc);
    if (!ref) return HDC{};
    caps = ref->caps;
    colour = ref->colourCompatible;
    if (ref->kind == DcKind::kMemory) {
      BitmapObject* b = BitmapOf(ref->state.bitmap);
      colour = b && !b->mono;
      // The default bitmap is monochrome but says nothing about the device, so a context still
      // holding it passes on its own flag. Without this, a context made from a fresh colour memory
      // context would turn out monochrome.
      if (ref->state.bitmap == Gdi().defaultBitmap) colour = ref->colourCompatible;
    }
  }
  DeviceContext c = NewContext(DcKind::kMemory, caps);
  c.colourCompatible = colour;
  return AddContext(std::move(c));
}

HDC CreateIC(const char* driver, const char* device, const char* port, const void* devMode) {
  // A driver starts from the defaults of DeviceCaps, so fields it leaves alone keep those values.
  DeviceCaps caps;
  if (IsDisplay(driver)) {
    caps = DisplayDeviceCaps();
  } else {
    const DeviceDriver* d = driver ? FindDeviceDriver(driver) : nullptr;
    if (!d || !d->queryCaps) return HDC{};
    // Drivers get empty strings in place of null names; devMode is passed on as it came and may be
    // null.
    if (!d->queryCaps(device ? device : "", port ? port : "", devMode, caps)) return HDC{};
  }
  return AddContext(NewContext(DcKind::kInfo, caps));
}

HDC CreateDC(const char* driver, const char* device, const char* port, const void* devMode) {
  if (IsDisplay(driver)) return HDC{};  // the display is drawn on through windows
  const DeviceDriver* d = driver ? FindDeviceDriver(driver) : nullptr;
  if (!d || !d->createDC) return HDC{};
  HDC dc = d->createDC(device ? device : "", port ? port : "", devMode);
  if (DeviceContext* c = ContextOf(dc)) c->deletable = true;  // the caller ends it with DeleteDC
  return dc;
}

bool DeleteDC(HDC dc) {
  DeviceContext* c = ContextOf(dc);
  // The deletable flag separates contexts the caller owns from those that must go back another
  // way.
  if (!c || !c->deletable) return false;
  RemoveContext(dc);
  return true;
}

int SaveDC(HDC dc) {
  DeviceContext* c = ContextOf(dc);
  if (!c) return 0;
  // The saved copy needs its own hold on the pen, brush, font and bitmap, since the current state
  // may drop them while the save exists.
  RetainState(c->state);
  c->saved.push_back(c->state);
  return static_cast<int>(c->saved.size());
}

bool RestoreDC(HDC dc, int level) {
  DeviceContext* c = ContextOf(dc);
  if (!c || c->saved.empty() || level == 0) return false;
  int count = static_cast<int>(c->saved.size());
  // Negative levels count back from the newest save: with three saves, -1 gives 3 and -3 gives 1.
  // Zero was refused above, as it names no save.
  int target = level < 0 ? count + level + 1 : level;  // the save level to restore
  if (target < 1 || target > count) return false;
  // Copied out before anything is released or the vector shrinks.
  DcState restored = c->saved[target - 1];
  ReleaseState(c->state);
  c->state = restored;
  // saved[target-1] moves into state (its retain carries over); drop the later ones.
  for (int i = target; i < count; ++i) ReleaseState(c->saved[i]);
  c->saved.resize(target - 1);
  return true;
}

int GetDeviceCaps(HDC dc, int index) {
  DeviceContext* c = ContextOf(dc);
  return c ? DeviceCapsValue(c->caps, index) : 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* c = ContextOf(dc);
  GdiObject* o = ObjectOf(object);
  // An object already waiting for deletion cannot gain a new holder.
  if (!c || !o || o->deletePending) return HGDIOBJ{};
  auto swap = [&](auto& slot) -> HGDIOBJ {
    using H = std::remove_reference_t<decltype(slot)>;
    HGDIOBJ old = ToGdiObject(slot);
    // The new object is retained before the old one is released, so selecting the object already
    // in place never lets its count fall to zero in between.
    Retain(object);
    slot = FromGdiObject<H>(object);
    Release(old);
    return old;
  };
  if (std::holds_alternative<PenObject>(o->data)) return swap(c->state.pen);
  if (std::holds_alternative<BrushObject>(o->data)) return swap(c->state.brush);
  if (std::holds_alternative<FontObject>(o->data)) return swap(c->state.font);
  if (std::holds_alternative<BitmapObject>(o->data)) {
    if (c->kind != DcKind::kMemory) return HGDIOBJ{};
    HBITMAP h = FromGdiObject<HBITMAP>(object);
    // More selections than this context accounts for means another one has the bitmap. Selected
    // and saved once here, its count is 2 against 2 holders and it passes; a third selection
    // elsewhere refuses it. Stock bitmaps are exempt, because every new memory context shares the
    // default one.
    if (!o->stock && o->selections > HoldersIn(*c, h)) return HGDIOBJ{};  // held by another context
    return swap(c->state.bitmap);
  }
  return HGDIOBJ{};
}

template <typename T>
static T SetField(HDC dc, T DcState::*field, T value) {
  DeviceContext* c = ContextOf(dc);
  if (!c) return T{};
  T old = c->state.*field;
  c->state.*field = value;
  return old;
}
template <typename T>
static T GetField(HDC dc, T DcState::*field) {
  DeviceContext* c = ContextOf(dc);
  return c ? c->state.*field : T{};
}

int SetROP2(HDC dc, int mode) {
  if (mode < 1 || mode > 16) return 0;
  return SetField(dc, &DcState::rop2, mode);
}
int GetROP2(HDC dc) { return GetField(dc, &DcState::rop2); }
// Only the three colour bytes are kept. A returned 0 may be black as well as a bad context.
COLORREF SetTextColor(HDC dc, COLORREF colour) { return SetField(dc, &DcState::textColour, colour & 0xFFFFFF); }
COLORREF GetTextColor(HDC dc) { return GetField(dc, &DcState::textColour); }
COLORREF SetBkColor(HDC dc, COLORREF colour) { return SetField(dc, &DcState::bkColour, colour & 0xFFFFFF); }
COLORREF GetBkColor(HDC dc) { return GetField(dc, &DcState::bkColour); }
int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return SetField(dc, &DcState::bkMode, mode);
}
int GetBkMode(HDC dc) { return GetField(dc, &DcState::bkMode); }
int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
  return SetField(dc, &DcState::stretchMode, mode);
}
int GetStretchBltMode(HDC dc) { return GetField(dc, &DcState::stretchMode); }

int SetMapMode(HDC dc, int mode) {
  DeviceContext* c = ContextOf(dc);
  if (!c || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
  int old = c->state.mapMode;
  c->state.mapMode = mode;
  // Only the extents are reset; the origins stay. Entering MM_ANISOTROPIC changes no extents, so
  // coming from MM_TEXT the mapping stays 1 to 1 until they are set.
  if (mode == MM_TEXT) {
    c->state.mapX.windowExt = c->state.mapX.viewportExt = 1;
    c->state.mapY.windowExt = c->state.mapY.viewportExt = 1;
  }
  return old;
}
int GetMapMode(HDC dc) { return GetField(dc, &DcState::mapMode); }

static uint32_t SetPair(HDC dc, int32_t AxisMapping::*field, int x, int y, bool extent) {
  DeviceContext* c = ContextOf(dc);
  if (!c) return 0;
  // Both values are checked before either is stored, so a failed call leaves both axes as they
  // were. A zero window extent would later be a divisor.
  if (extent && (c->state.mapMode != MM_ANISOTROPIC || x == 0 || y == 0)) return 0;
  uint32_t old = Pack(c->state.mapX.*field, c->state.mapY.*field);
  // Extents lose their sign: SetWindowExt with 100 and -50 stores 100 and 50. Origins keep theirs.
  c->state.mapX.*field = extent ? std::abs(x) : x;
  c->state.mapY.*field = extent ? std::abs(y) : y;
  return old;
}
static uint32_t GetPair(HDC dc, int32_t AxisMapping::*field) {
  DeviceContext* c = ContextOf(dc);
  return c ? Pack(c->state.mapX.*field, c->state.mapY.*field) : 0;
}

uint32_t SetWindowOrg(HDC dc, int x, int y) { return SetPair(dc, &AxisMapping::windowOrg, x, y, false); }
uint32_t SetWindowExt(HDC dc, int x, int y) { return SetPair(dc, &AxisMapping::windowExt, x, y, true); }
uint32_t SetViewportOrg(HDC dc, int x, int y) { return SetPair(dc, &AxisMapping::viewportOrg, x, y, false); }
uint32_t SetViewportExt(HDC dc, int x, int y) { return SetPair(dc, &AxisMapping::viewportExt, x, y, true); }
uint32_t GetWindowOrg(HDC dc) { return GetPair(dc, &AxisMapping::windowOrg); }
uint32_t GetWindowExt(HDC dc) { return GetPair(dc, &AxisMapping::windowExt); }
uint32_t GetViewportOrg(HDC dc) { return GetPair(dc, &AxisMapping::viewportOrg); }
uint32_t GetViewportExt(HDC dc) { return GetPair(dc, &AxisMapping::viewportExt); }

// Works in unscaled device units, without PixelState, so callers do not see the context's scale. A
// count of zero or less succeeds and touches nothing.
bool LPtoDP(HDC dc, POINT* points, int count) {
  DeviceContext* c = ContextOf(dc);
  if (!c || (!points && count > 0)) return false;
  for (int i = 0; i < count; ++i) {
    // Clamped, not wrapped: a result of 40000 becomes 32767 instead of a negative number.
    points[i].x = Clamp16(c->state.mapX.toDevice(points[i].x));
    points[i].y = Clamp16(c->state.mapY.toDevice(points[i].y));
  }
  return true;
}

bool DPtoLP(HDC dc, POINT* points, int count) {
  DeviceContext* c = ContextOf(dc);
  if (!c || (!points && count > 0)) return false;
  for (int i = 0; i < count; ++i) {
    points[i].x = Clamp16(c->state.mapX.toLogical(points[i].x));
    points[i].y = Clamp16(c->state.mapY.toLogical(points[i].y));
  }
  return true;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* c = ContextOf(dc);
  if (!c) return 0;
  const DcState s = PixelState(*c);  // the clip is kept in target pixels
  QRect r(QPoint(s.mapX.toDevice(left), s.mapY.toDevice(top)),
          QPoint(s.mapX.toDevice(right) - 1, s.mapY.toDevice(bottom) - 1));
  QRegion region = c->state.clip ? c->state.clip->intersected(r) : QRegion(r);
  // An empty region is stored as well; it means that nothing may be drawn, unlike an unset clip,
  // which sets no limit of its own.
  c->state.clip = region;
  return region.isEmpty() ? 1 : 2;
}

}  // namespace tessaly
