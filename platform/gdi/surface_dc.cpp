// Contexts over a 32-bit image: the window layer's and the printers'.
#include "platform/gdi/surface_dc_qt.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_state_qt.h"

namespace tessaly {

HDC CreateSurfaceDC(QImage* target, QPoint origin, const QRegion& clip,
                    std::function<void(const QRect&)> onDrawn, int scale) {
  // A failed check gives handle 0, as does a full context table in AddContext.
  if (!target || target->isNull() || scale < 1) return HDC{};
  DeviceContext c = NewContext(DcKind::kSurface, DisplayDeviceCaps());
  c.scale = scale;
  c.target = target;
  c.origin = origin;
  c.surfaceClip = clip;
  c.onDrawn = std::move(onDrawn);
  c.deletable = false;
  return AddContext(std::move(c));
}

HDC CreateMonoSurfaceDC(HBITMAP target, QPoint origin, const QRegion& clip) {
  const BitmapObject* b = BitmapOf(target);
  if (!b || !b->mono) return HDC{};
  DeviceContext c = NewContext(DcKind::kSurface, DisplayDeviceCaps());
  // The selection counts do not cover monoTarget, so holding it here does not delay a DeleteObject
  // on it. Once the handle no longer resolves, DeviceClip is empty.
  c.monoTarget = target;
  c.origin = origin;
  c.surfaceClip = clip;
  c.deletable = false;
  c.colourCompatible = false;
  return AddContext(std::move(c));
}

void SetSurfaceArea(HDC dc, QPoint origin, const QRegion& clip) {
  DeviceContext* c = ContextOf(dc);
  if (!c || c->kind != DcKind::kSurface) return;
  // A clip in the drawing state is in device coordinates, so it moves over the target along with
  // the origin.
  c->origin = origin;
  c->surfaceClip = clip;
}

void SetSurfaceTextSink(HDC dc, std::function<void(const SurfaceTextRun&)> sink) {
  DeviceContext* c = ContextOf(dc);
  if (c && c->kind == DcKind::kSurface) c->textSink = std::move(sink);
}

void DeleteSurfaceDC(HDC dc) {
  DeviceContext* c = ContextOf(dc);
  if (c && c->kind == DcKind::kSurface) RemoveContext(dc);
}

void SetSurfaceDeviceCaps(HDC dc, const DeviceCaps& caps) {
  if (DeviceContext* c = ContextOf(dc)) {
    c->caps = caps;
    // Colour needs more than one bit in total: 1 bit on 1 plane is monochrome, 1 bit on 4 planes
    // is colour.
    c->colourCompatible = caps.bitsPixel * caps.planes > 1;
  }
}

void SetSurfaceDeleteHook(HDC dc, std::function<void()> onDelete) {
  if (DeviceContext* c = ContextOf(dc)) c->onDelete = std::move(onDelete);
}

QImage* SurfaceTarget(HDC dc) {
  DeviceContext* c = ContextOf(dc);
  // Monochrome surfaces also give nullptr, since CreateMonoSurfaceDC leaves target unset.
  return c && c->kind == DcKind::kSurface ? c->target : nullptr;
}

}  // namespace tessaly
