/*
 * Keeps GDI objects and device contexts in two tables whose indices are the handle values, with
 * slot 0 left empty so that handle 0 means none. The first Gdi() call fills in the stock objects
 * and the default bitmap; later calls return the same state. A context holds a count on the
 * objects in its current and saved states, and an object deleted while counted stays usable until
 * the last Release destroys it. AddObject reuses freed slots first, so a handle value can come
 * back for a different object.
 */
#include "platform/gdi/gdi_state_qt.h"

#include <array>

#include "platform/base/state_reset.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_objects.h"

namespace tessaly {
namespace {

constexpr int kStockCount = 17;  // stock indices 0..16

LOGFONT StockLogFont(int height, int weight, uint8_t pitchAndFamily, const char* face) {
  LOGFONT lf;
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfPitchAndFamily = pitchAndFamily;
  SetFaceName(lf, face);
  return lf;
}

// Runs once per index, so two indices sharing a case still get separate objects. An index without
// a case gives nullopt, which leaves its slot empty.
std::optional<GdiObject> StockObject(int index) {
  GdiObject o;
  o.stock = true;
  switch (index) {
    case WHITE_BRUSH: o.data = BrushObject{false, RGB(255, 255, 255)}; break;
    case LTGRAY_BRUSH: o.data = BrushObject{false, RGB(192, 192, 192)}; break;
    case GRAY_BRUSH: o.data = BrushObject{false, RGB(128, 128, 128)}; break;
    case DKGRAY_BRUSH: o.data = BrushObject{false, RGB(64, 64, 64)}; break;
    case BLACK_BRUSH: o.data = BrushObject{false, RGB(0, 0, 0)}; break;
    // Black is also colour 0, so only the flag tells this brush from BLACK_BRUSH.
    case NULL_BRUSH: o.data = BrushObject{true, 0}; break;
    case WHITE_PEN: o.data = PenObject{PS_SOLID, 1, RGB(255, 255, 255)}; break;
    case BLACK_PEN: o.data = PenObject{PS_SOLID, 1, RGB(0, 0, 0)}; break;
    case NULL_PEN: o.data = PenObject{PS_NULL, 1, 0}; break;
    case OEM_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      o.data = FontObject{StockLogFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"), nullptr};
      break;
    case ANSI_FIXED_FONT:
      o.data = FontObject{StockLogFont(13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"), nullptr};
      break;
    case ANSI_VAR_FONT:
      o.data = FontObject{StockLogFont(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"), nullptr};
      break;
    case SYSTEM_FONT:
      o.data = FontObject{StockLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"), nullptr};
      break;
    case DEVICE_DEFAULT_FONT:
      o.data = FontObject{StockLogFont(16, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "System"), nullptr};
      break;
    default: return std::nullopt;
  }
  return o;
}

void InitStock(GdiState& s) {
  s.objects.assign(1, std::nullopt);  // handle 0 is none
  // Pushing the empty results too keeps index i at handle i + 1; the default bitmap then lands at
  // handle 1 + 17 = 18.
  for (int i = 0; i < kStockCount; ++i) s.objects.push_back(StockObject(i));
  GdiObject bitmap;
  bitmap.stock = true;
  BitmapObject one;
  one.width = one.height = 1;
  one.stride = 2;
  one.bits.assign(2, 0x00);
  bitmap.data = std::move(one);
  s.defaultBitmap = FromGdiObject<HBITMAP>(AddObject(std::move(bitmap)));
  s.contexts.assign(1, std::nullopt);
}

bool g_initialised = false;
GdiState g_state;

void DestroyNow(HGDIOBJ h) {
  auto v = static_cast<uint16_t>(h);
  // An empty slot is skipped, because listing it as free twice would give two later objects the
  // same handle.
  if (v < g_state.objects.size() && g_state.objects[v]) {
    g_state.objects[v].reset();
    g_state.freeObjects.push_back(v);
  }
}

}  // namespace

GdiState& Gdi() {
  if (!g_initialised) {
    // Set before the setup, so a Gdi() call made during InitStock returns instead of starting it
    // again.
    g_initialised = true;
    InitStock(g_state);
  }
  return g_state;
}

HGDIOBJ GetStockObject(int index) {
  Gdi();
  if (index < 0 || index >= kStockCount || !g_state.objects[index + 1]) return HGDIOBJ{};
  return static_cast<HGDIOBJ>(index + 1);
}

// The pointer leads into the vector: an AddObject that grows the table invalidates it, so look the
// handle up again afterwards.
GdiObject* ObjectOf(HGDIOBJ h) {
  GdiState& s = Gdi();
  auto v = static_cast<uint16_t>(h);
  if (v == 0 || v >= s.objects.size() || !s.objects[v]) return nullptr;
  return &*s.objects[v];
}

HGDIOBJ AddObject(GdiObject object) {
  GdiState& s = g_state;
  if (!s.freeObjects.empty()) {
    uint16_t slot = s.freeObjects.back();
    s.freeObjects.pop_back();
    s.objects[slot] = std::move(object);
    return static_cast<HGDIOBJ>(slot);
  }
  if (s.objects.size() >= 0xFFFF) return HGDIOBJ{};
  s.objects.push_back(std::move(object));
  return static_cast<HGDIOBJ>(s.objects.size() - 1);
}

DeviceContext* ContextOf(HDC dc) {
  GdiState& s = Gdi();
  auto v = static_cast<uint16_t>(dc);
  if (v == 0 || v >= s.contexts.size() || !s.contexts[v]) return nullptr;
  return &*s.contexts[v];
}

HDC AddContext(DeviceContext context) {
  GdiState& s = Gdi();
  // Counted while the context still holds its state, before the move; the full-table path below
  // takes the counts back.
  RetainState(context.state);
  for (size_t i = 1; i < s.contexts.size(); ++i) {
    if (!s.contexts[i]) {
      s.contexts[i] = std::move(context);
      return static_cast<HDC>(i);
    }
  }
  if (s.contexts.size() >= 0xFFFF) {
    ReleaseState(context.state);
    return HDC{};
  }
  s.contexts.push_back(std::move(context));
  return static_cast<HDC>(s.contexts.size() - 1);
}

void RemoveContext(HDC dc) {
  DeviceContext* c = ContextOf(dc);
  if (!c) return;
  ReleaseState(c->state);
  for (const DcState& saved : c->saved) ReleaseState(saved);
  // The hook is moved out because reset() destroys the context, and it runs last: by then the
  // handle no longer resolves to this context.
  std::function<void()> onDelete = std::move(c->onDelete);
  g_state.contexts[static_cast<uint16_t>(dc)].reset();
  if (onDelete) onDelete();
}

void Retain(HGDIOBJ h) {
  if (GdiObject* o = ObjectOf(h)) ++o->selections;
}

void Release(HGDIOBJ h) {
  GdiObject* o = ObjectOf(h);
  if (!o) return;
  if (o->selections > 0) --o->selections;
  if (o->selections == 0 && o->deletePending) DestroyNow(h);
}

void RetainState(const DcState& s) {
  Retain(ToGdiObject(s.pen));
  Retain(ToGdiObject(s.brush));
  Retain(ToGdiObject(s.font));
  Retain(ToGdiObject(s.bitmap));
}

void ReleaseState(const DcState& s) {
  Release(ToGdiObject(s.pen));
  Release(ToGdiObject(s.brush));
  Release(ToGdiObject(s.font));
  Release(ToGdiObject(s.bitmap));
}

bool DeleteObject(HGDIOBJ object) {
  GdiObject* o = ObjectOf(object);
  if (!o) return false;
  // Deleting a stock object reports success and changes nothing. deletePending is never set on it
  // here, so a later Release cannot destroy it.
  if (o->stock) return true;
  if (o->selections > 0) {
    o->deletePending = true;
    return true;
  }
  DestroyNow(object);
  return true;
}

void ResetGdiState() {
  // The old contexts vanish without their onDelete hooks being run, and handles from before now
  // refer to the fresh tables.
  g_state = GdiState{};
  g_initialised = false;
  Gdi();
}

namespace {

const StateReset kReset{"GDI objects and contexts", ResetStage::Gdi, ResetGdiState};

}  // namespace

}  // namespace tessaly
