// Pixel access to a device context for one drawing call: the clip rectangles
// in device coordinates and the 32-bit pixels under them. Monochrome bitmaps
// are drawn through a 32-bit copy of the touched area that is packed back
// (luminance >= 128 -> white) when the access ends; surface contexts report
// the touched area to their onDrawn callback then. Monochrome surface
// contexts (printers) go the bitmaps' way, shifted by their origin. Internal to platform/gdi.
#pragma once

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "platform/base/win_types.h"
#include "platform/gdi/gdi_state_qt.h"

namespace tessaly {

// COLORREF 0x00BBGGRR <-> pixel 0xFFRRGGBB.
constexpr uint32_t PixelOf(COLORREF c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr uint32_t Opaque(uint32_t p) { return p | 0xFF000000u; }

// The device rectangle a context can show (its surface or bitmap), clip
// included; empty for information contexts.
QRegion DeviceClip(const DeviceContext& c);

class RasterAccess {
public:
  // What a monochrome target's 32-bit copy starts with: its pixels, or
  // nothing until load() (a call that overwrites what it touches; it must
  // load() every pixel it reads and touch() exactly what it wrote), or no
  // copy at all (a call that draws no pixel and wants only the clip
  // rectangles and colours: text handed to a surface's text sink).
  enum class Pixels { kLoaded, kOnDemand, kNone };
  // `bounds`: device rectangle the call may touch.
  RasterAccess(DeviceContext& c, const QRect& bounds, Pixels pixels = Pixels::kLoaded);
  ~RasterAccess();
  RasterAccess(const RasterAccess&) = delete;
  RasterAccess& operator=(const RasterAccess&) = delete;

  bool empty() const { return rects_.empty(); }
  bool mono() const { return mono_; }
  const std::vector<QRect>& rects() const { return rects_; }
  bool contains(int x, int y) const;
  // Inside rects() only.
  uint32_t* row(int y) const { return base_ + static_cast<ptrdiff_t>(y - y0_) * stride_ - x0_; }
  ptrdiff_t stride() const { return stride_; }
  // A drawing colour as this target shows it (black or white on monochrome).
  uint32_t colour(COLORREF c) const;
  void touch(const QRect& r);
  // Monochrome targets loaded on demand: fetch the pixels of `r`.
  void load(const QRect& r);

  // The QImage and its offset (device -> image) for QPainter drawing.
  QImage* image() { return image_; }
  QPoint imageOffset() const { return QPoint(-x0_ + imageX_, -y0_ + imageY_); }

private:
  DeviceContext& c_;
  std::vector<QRect> rects_;
  QRect area_;            // device area behind base_
  uint32_t* base_ = nullptr;
  ptrdiff_t stride_ = 0;  // pixels
  int x0_ = 0, y0_ = 0;   // device coordinates of base_
  int imageX_ = 0, imageY_ = 0;
  QPoint bitmapOrigin_;   // monochrome surfaces: bitmap pixel of device (0, 0)
  QImage* image_ = nullptr;
  QImage scratch_;        // monochrome targets
  bool mono_ = false;
  QRect touched_;
  bool lazy_ = false;
  std::vector<QRect> touchedParts_;  // lazy: the areas drawn

  void pack(const QRect& r);
};

}  // namespace tessaly
