// Pen drawing: MoveTo, LineTo, Rectangle, RoundRect.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>

#include "platform/base/raster_ops.h"
#include "platform/gdi/device_rect_qt.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/raster_access_qt.h"

namespace tessaly {
namespace {

// On/off run lengths in pixels of the styled pens; empty = solid.
struct Dashes {
  int runs[4] = {0, 0, 0, 0};
  int count = 0;
};

Dashes DashesOf(int style) {
  switch (style) {
    case PS_DASH: return {{18, 6}, 2};
    case PS_DOT: return {{3, 3}, 2};
    case PS_DASHDOT: return {{9, 6, 3, 6}, 4};
    case PS_DASHDOTDOT: return {{9, 3, 3, 3}, 4};
    default: return {};
  }
}

// Plots pen pixels one at a time through the mix mode, keeping the dash phase
// across calls so a whole outline follows one pattern. A device pixel is a
// block of scale x scale target pixels, each drawn once.
class PenPlotter {
public:
  PenPlotter(RasterAccess& access, const DcState& s, const PenObject& pen, int scale)
      : access_(access), rop2_(s.rop2), pen_(access.colour(pen.colour)), bk_(access.colour(s.bkColour)),
        opaqueGaps_(s.bkMode == OPAQUE), dashes_(DashesOf(pen.style)), scale_(scale) {}

  void plot(int x, int y) {
    bool on = true;
    if (dashes_.count) {
      on = (run_ % 2) == 0;
      if (++pos_ >= dashes_.runs[run_]) {
        pos_ = 0;
        run_ = (run_ + 1) % dashes_.count;
      }
    }
    if (!on && !opaqueGaps_) return;
    for (int ty = y * scale_; ty < (y + 1) * scale_; ++ty) {
      for (int tx = x * scale_; tx < (x + 1) * scale_; ++tx) {
        if (!access_.contains(tx, ty)) continue;
        uint32_t* p = access_.row(ty) + tx;
        *p = Opaque(EvalRop2(rop2_, on ? pen_ : bk_, *p));
      }
    }
  }

private:
  RasterAccess& access_;
  int rop2_;
  uint32_t pen_;
  uint32_t bk_;
  bool opaqueGaps_;
  Dashes dashes_;
  int scale_;
  int run_ = 0;
  int pos_ = 0;
};

// Bresenham from a to b, b excluded.
void PlotLine(PenPlotter& plot, QPoint a, QPoint b) {
  int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
  int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
  int err = dx + dy;
  int x = a.x(), y = a.y();
  while (x != b.x() || y != b.y()) {
    plot.plot(x, y);
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

// Both end points inclusive, whichever way the line runs (QRect::normalized
// would drop a column or row when the line runs leftwards or upwards).
QRect LineBounds(QPoint a, QPoint b) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Fills the pixels of `r` with `colour` through the mix mode.
void FillThroughRop2(RasterAccess& access, const QRect& r, uint32_t colour, int rop2) {
  for (const QRect& clip : access.rects()) {
    QRect part = clip.intersected(r);
    for (int y = part.top(); y <= part.bottom(); ++y) {
      uint32_t* p = access.row(y);
      for (int x = part.left(); x <= part.right(); ++x) p[x] = Opaque(EvalRop2(rop2, colour, p[x]));
    }
  }
}

// A solid pen's outline of the inclusive corners (l, t) - (rr, b), every
// pixel once, clipped a side at a time instead of a pixel at a time (the
// selection frames draw hundreds of outlines at once).
// A device pixel is a block of scale x scale target pixels.
void SolidOutline(RasterAccess& access, const DcState& s, const PenObject& pen, int scale, int l, int t, int rr,
                  int b) {
  const uint32_t colour = access.colour(pen.colour);
  auto side = [&](QPoint from, QPoint to) {
    FillThroughRop2(access, ScaledRect(QRect(from, to), scale), colour, s.rop2);
  };
  side(QPoint(l, t), QPoint(rr, t));
  if (b == t) return;
  side(QPoint(l, b), QPoint(rr, b));
  if (b - t < 2) return;
  side(QPoint(l, t + 1), QPoint(l, b - 1));
  if (rr > l) side(QPoint(rr, t + 1), QPoint(rr, b - 1));
}

const PenObject* DrawingPen(const DcState& s) {
  const PenObject* pen = PenOf(s.pen);
  return pen && pen->style != PS_NULL ? pen : nullptr;
}

const BrushObject* DrawingBrush(const DcState& s) {
  const BrushObject* brush = BrushOf(s.brush);
  return brush && !brush->null ? brush : nullptr;
}

DeviceContext* DrawableContext(HDC dc) {
  DeviceContext* c = ContextOf(dc);
  return c && c->kind != DcKind::kInfo ? c : nullptr;
}

}  // namespace

uint32_t MoveTo(HDC dc, int x, int y) {
  POINT old;
  if (!MoveToEx(dc, x, y, &old)) return 0;
  return static_cast<uint32_t>(MAKELONG(static_cast<uint16_t>(old.x), static_cast<uint16_t>(old.y)));
}

bool MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DeviceContext* c = ContextOf(dc);
  if (!c) return false;
  if (previous) {
    previous->x = static_cast<int16_t>(c->state.curX);
    previous->y = static_cast<int16_t>(c->state.curY);
  }
  c->state.curX = x;
  c->state.curY = y;
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  DeviceContext* c = DrawableContext(dc);
  if (!c) return false;
  QPoint a = DevicePoint(c->state, c->state.curX, c->state.curY);
  QPoint b = DevicePoint(c->state, x, y);
  c->state.curX = x;
  c->state.curY = y;
  const PenObject* pen = DrawingPen(c->state);
  if (!pen) return true;
  const QRect bounds = ScaledRect(LineBounds(a, b), c->scale);
  RasterAccess access(*c, bounds);
  if (access.empty()) return true;
  PenPlotter plot(access, c->state, *pen, c->scale);
  PlotLine(plot, a, b);
  access.touch(bounds);
  return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* c = DrawableContext(dc);
  if (!c) return false;
  QRect r = DeviceRect(c->state, left, top, right, bottom);
  if (r.isEmpty()) return true;
  RasterAccess access(*c, ScaledRect(r, c->scale));
  if (access.empty()) return true;
  const PenObject* pen = DrawingPen(c->state);
  const BrushObject* brush = DrawingBrush(c->state);
  const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();  // inclusive corners
  if (brush) {
    QRect inside = pen ? QRect(QPoint(l + 1, t + 1), QPoint(rr - 1, b - 1)) : QRect(QPoint(l, t), QPoint(rr - 1, b - 1));
    if (!inside.isEmpty())
      FillThroughRop2(access, ScaledRect(inside, c->scale), access.colour(brush->colour), c->state.rop2);
  }
  if (pen && DashesOf(pen->style).count == 0) {
    SolidOutline(access, c->state, *pen, c->scale, l, t, rr, b);
  } else if (pen) {
    // Every outline pixel once, clockwise from the top-left corner, so the
    // dashes run round it.
    PenPlotter plot(access, c->state, *pen, c->scale);
    for (int x = l; x <= rr; ++x) plot.plot(x, t);
    if (b > t) {
      if (rr > l) for (int y = t + 1; y < b; ++y) plot.plot(rr, y);
      for (int x = rr; x >= l; --x) plot.plot(x, b);
      for (int y = b - 1; y > t; --y) plot.plot(l, y);
    }
  }
  access.touch(ScaledRect(r, c->scale));
  return true;
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  DeviceContext* c = DrawableContext(dc);
  if (!c) return false;
  QRect r = DeviceRect(c->state, left, top, right, bottom);
  if (r.isEmpty()) return true;
  const QRect pixels = ScaledRect(r, c->scale);
  RasterAccess access(*c, pixels);
  if (access.empty()) return true;
  const PenObject* pen = DrawingPen(c->state);
  const BrushObject* brush = DrawingBrush(c->state);
  // Rasterise the shape into a mask (1 outline, 2 inside) of device pixels,
  // then apply each target pixel once.
  const double rx = std::abs(c->state.mapX.toDevice(width) - c->state.mapX.toDevice(0)) / 2.0;
  const double ry = std::abs(c->state.mapY.toDevice(height) - c->state.mapY.toDevice(0)) / 2.0;
  QImage mask(r.size(), QImage::Format_RGB32);
  mask.fill(0u);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    QRectF shape(0.5, 0.5, r.width() - 1.0, r.height() - 1.0);
    QPainterPath path;
    path.addRoundedRect(shape, rx, ry);
    p.fillPath(path, QColor::fromRgb(0, 0, 2));
    QPen outline(QColor::fromRgb(0, 0, 1));
    outline.setWidth(0);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  const uint32_t penColour = pen ? access.colour(pen->colour) : 0;
  const uint32_t brushColour = brush ? access.colour(brush->colour) : 0;
  const int scale = c->scale;
  for (const QRect& clip : access.rects()) {
    QRect part = clip.intersected(pixels);
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const auto* m = reinterpret_cast<const uint32_t*>(mask.constScanLine(y / scale - r.top()));
      uint32_t* px = access.row(y);
      for (int x = part.left(); x <= part.right(); ++x) {
        uint32_t kind = m[x / scale - r.left()] & 0xFF;
        if (kind == 1 && pen) px[x] = Opaque(EvalRop2(c->state.rop2, penColour, px[x]));
        else if (kind == 2 && brush) px[x] = Opaque(EvalRop2(c->state.rop2, brushColour, px[x]));
      }
    }
  }
  access.touch(pixels);
  return true;
}

}  // namespace tessaly
