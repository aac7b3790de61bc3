/*
 * Gives one drawing call the clipped 32-bit pixels of a device context. The constructor finds the
 * visible rectangles and points base_ at the target image itself or, for monochrome bitmaps, at a
 * scratch copy. The caller checks empty(), loads what it needs in on-demand mode, writes through
 * row() or image() and reports changes with touch(). A monochrome bitmap and the onDrawn callback
 * see nothing until the destructor runs.
 */
#include "platform/gdi/raster_access_qt.h"

#include <cassert>

#include "platform/base/mono_rows.h"

namespace tessaly {

// Surface clips are cut to the target first and then shifted into device coordinates: with origin
// (10, 20), target pixel (10, 20) becomes device (0, 0). A missing bitmap or image leaves the
// region empty.
QRegion DeviceClip(const DeviceContext& c) {
  QRegion region;
  if (c.kind == DcKind::kSurface && c.monoTarget != HBITMAP{}) {
    if (const BitmapObject* b = BitmapOf(c.monoTarget)) {
      region = c.surfaceClip.intersected(QRect(0, 0, b->width, b->height)).translated(-c.origin);
    }
  } else if (c.kind == DcKind::kSurface && c.target) {
    region = c.surfaceClip.intersected(c.target->rect()).translated(-c.origin);
  } else if (c.kind == DcKind::kMemory) {
    if (const BitmapObject* b = BitmapOf(c.state.bitmap)) region = QRegion(0, 0, b->width, b->height);
  }
  if (c.state.clip) region = region.intersected(*c.state.clip);
  return region;
}

RasterAccess::RasterAccess(DeviceContext& c, const QRect& bounds, Pixels pixels) : c_(c) {
  QRegion visible = DeviceClip(c).intersected(bounds);
  if (visible.isEmpty()) return;
  area_ = visible.boundingRect();
  if (c.kind == DcKind::kSurface && c.monoTarget == HBITMAP{}) {
    image_ = c.target;
    // Makes row() add the origin back: with origin (10, 20), device (0, 0) is 20 rows down and 10
    // pixels in.
    x0_ = -c.origin.x();
    y0_ = -c.origin.y();
    base_ = reinterpret_cast<uint32_t*>(c.target->bits());
    stride_ = c.target->bytesPerLine() / 4;
  } else {
    BitmapObject* b = BitmapOf(c.kind == DcKind::kSurface ? c.monoTarget : c.state.bitmap);
    if (!b) return;
    if (c.kind == DcKind::kSurface) bitmapOrigin_ = c.origin;
    if (!b->mono) {
      image_ = &b->colour;
      base_ = reinterpret_cast<uint32_t*>(b->colour.bits());
      stride_ = b->colour.bytesPerLine() / 4;
    } else if (pixels == Pixels::kNone) {
      mono_ = true;
    } else {
      mono_ = true;
      scratch_ = QImage(area_.size(), QImage::Format_RGB32);
      // Returning before rects_ is filled makes empty() true, so the caller draws nothing.
      if (scratch_.isNull()) return;
      x0_ = area_.left();
      y0_ = area_.top();
      imageX_ = 0;
      imageY_ = 0;
      image_ = &scratch_;
      base_ = reinterpret_cast<uint32_t*>(scratch_.bits());
      stride_ = scratch_.bytesPerLine() / 4;
      lazy_ = pixels == Pixels::kOnDemand;
      if (!lazy_) load(area_);
    }
  }
  for (const QRect& r : visible) rects_.push_back(r);
}

void RasterAccess::load(const QRect& r) {
  if (!mono_) return;
  // The scratch image covers area_ only, so anything outside it must be cut off before row() is
  // used.
  const QRect part = r.intersected(area_);
  BitmapObject* b = BitmapOf(c_.kind == DcKind::kSurface ? c_.monoTarget : c_.state.bitmap);
  if (!b || part.isEmpty()) return;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    ExpandMonoRow(b->bits.data() + static_cast<ptrdiff_t>(y + bitmapOrigin_.y()) * b->stride,
                  part.left() + bitmapOrigin_.x(), part.width(), 0xFF000000u, 0xFFFFFFFFu, row(y) + part.left());
  }
}

void RasterAccess::touch(const QRect& r) {
  assert(base_ || !mono_);  // an access without pixels (kNone) draws nothing
  touched_ |= r;
  if (lazy_) touchedParts_.push_back(r);
}

void RasterAccess::pack(const QRect& r) {
  const QRect t = r.intersected(area_);
  BitmapObject* b = BitmapOf(c_.kind == DcKind::kSurface ? c_.monoTarget : c_.state.bitmap);
  if (!b || t.isEmpty()) return;
  for (int y = t.top(); y <= t.bottom(); ++y) {
    PackRowFromRgb32(row(y) + t.left(), t.width(), b->bits.data() + static_cast<ptrdiff_t>(y + bitmapOrigin_.y()) * b->stride,
                     t.left() + bitmapOrigin_.x());
  }
}

RasterAccess::~RasterAccess() {
  if (touched_.isEmpty()) return;
  QRect t = touched_.intersected(area_);
  if (mono_) {
    // Loaded on demand, only what was drawn holds pixels.
    if (lazy_) {
      // The parts are packed singly because their union may cover scratch pixels that were never
      // loaded: parts at x 0..9 and 90..99 would overwrite 10..89 with garbage.
      for (const QRect& part : touchedParts_) pack(part);
    } else {
      pack(t);
    }
  } else if (c_.kind == DcKind::kSurface && c_.onDrawn && !t.isEmpty()) {
    c_.onDrawn(t.translated(c_.origin));
  }
}

bool RasterAccess::contains(int x, int y) const {
  for (const QRect& r : rects_) {
    if (r.contains(x, y)) return true;
  }
  return false;
}

uint32_t RasterAccess::colour(COLORREF c) const {
  uint32_t p = PixelOf(c);
  if (!mono_) return p;
  uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  // The weights add up to 100, hence the scaled threshold of 12800: pure green gives 255 * 59 =
  // 15045 and turns white, pure red gives 7650 and turns black.
  return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 0xFFFFFFFFu : 0xFF000000u;
}

}  // namespace tessaly
