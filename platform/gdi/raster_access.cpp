#include "platform/gdi/raster_access_qt.h"

#include "platform/base/mono_rows.h"

namespace tessaly {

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

RasterAccess::RasterAccess(DeviceContext& c, const QRect& bounds) : c_(c) {
  QRegion visible = DeviceClip(c).intersected(bounds);
  if (visible.isEmpty()) return;
  area_ = visible.boundingRect();
  if (c.kind == DcKind::kSurface && c.monoTarget == HBITMAP{}) {
    image_ = c.target;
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
    } else {
      mono_ = true;
      scratch_ = QImage(area_.size(), QImage::Format_RGB32);
      if (scratch_.isNull()) return;
      x0_ = area_.left();
      y0_ = area_.top();
      imageX_ = 0;
      imageY_ = 0;
      image_ = &scratch_;
      base_ = reinterpret_cast<uint32_t*>(scratch_.bits());
      stride_ = scratch_.bytesPerLine() / 4;
      for (int y = area_.top(); y <= area_.bottom(); ++y) {
        ExpandMonoRow(b->bits.data() + static_cast<ptrdiff_t>(y + bitmapOrigin_.y()) * b->stride,
                      area_.left() + bitmapOrigin_.x(), area_.width(),
                      0xFF000000u, 0xFFFFFFFFu, row(y) + area_.left());
      }
    }
  }
  for (const QRect& r : visible) rects_.push_back(r);
}

RasterAccess::~RasterAccess() {
  if (touched_.isEmpty()) return;
  QRect t = touched_.intersected(area_);
  if (mono_) {
    if (BitmapObject* b = BitmapOf(c_.kind == DcKind::kSurface ? c_.monoTarget : c_.state.bitmap)) {
      for (int y = t.top(); y <= t.bottom(); ++y) {
        PackRowFromRgb32(row(y) + t.left(), t.width(),
                         b->bits.data() + static_cast<ptrdiff_t>(y + bitmapOrigin_.y()) * b->stride,
                         t.left() + bitmapOrigin_.x());
      }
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
  return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 0xFFFFFFFFu : 0xFF000000u;
}

}  // namespace tessaly
