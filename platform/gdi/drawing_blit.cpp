// BitBlt and StretchBlt: any ROP3, monochrome and colour sources, stretching
// by the destination's stretch mode, positions by both contexts' mappings.
#include <algorithm>
#include <vector>

#include "platform/base/mono_stretch.h"
#include "platform/base/raster_ops.h"
#include "platform/gdi/device_rect_qt.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/raster_access_qt.h"

namespace tessaly {
namespace {

// The pixels a source context offers, in its device coordinates.
struct BlitSource {
  bool mono = false;
  MonoImageView monoView;          // mono sources
  const uint32_t* pixels = nullptr;  // colour sources: device (0, 0)
  ptrdiff_t stride = 0;            // pixels
  QRect bounds;                    // device rectangle with pixels
  uint32_t bkPixel = 0;            // the source's background colour
};

bool SourceOf(const DeviceContext& c, BlitSource& s) {
  s.bkPixel = PixelOf(c.state.bkColour) & 0xFFFFFF;
  if (c.kind == DcKind::kSurface && c.target) {
    s.stride = c.target->bytesPerLine() / 4;
    s.bounds = c.target->rect().translated(-c.origin);
    s.pixels = reinterpret_cast<const uint32_t*>(c.target->constBits()) + c.origin.y() * s.stride + c.origin.x();
    return true;
  }
  if (c.kind != DcKind::kMemory) return false;
  const BitmapObject* b = BitmapOf(c.state.bitmap);
  if (!b) return false;
  s.bounds = QRect(0, 0, b->width, b->height);
  if (b->mono) {
    s.mono = true;
    s.monoView = MonoImageView{b->bits.data(), b->width, b->height, b->stride};
  } else {
    s.stride = b->colour.bytesPerLine() / 4;
    s.pixels = reinterpret_cast<const uint32_t*>(b->colour.constBits());
  }
  return true;
}

// Source device spans of the destination device pixels [d0, d1) along one
// axis; pixels whose span falls outside the source are trimmed from both
// ends (`first` = the first destination pixel kept).
SourceSpans AxisSpans(const AxisMapping& dmap, int x, int w, const AxisMapping& smap, int sx, int sw,
                      int srcLo, int srcHi, int d0, int d1, int& first) {
  SourceSpans spans;
  first = d0;
  for (int d = d0; d < d1; ++d) {
    int64_t la = dmap.toLogical(d);
    int64_t lb = std::max<int64_t>(la + 1, dmap.toLogical(d + 1));
    la = std::max<int64_t>(la, x);
    lb = std::min<int64_t>(lb, static_cast<int64_t>(x) + w);
    if (la >= lb) lb = la + 1;
    int64_t sa = sx + FloorDiv((la - x) * sw, w);
    int64_t sb = std::max(sa + 1, sx + FloorDiv((lb - x) * sw, w));
    int32_t da = smap.toDevice(static_cast<int32_t>(sa));
    int32_t db = std::max(da + 1, smap.toDevice(static_cast<int32_t>(sb)));
    da = std::max(da, srcLo);
    db = std::min(db, srcHi);
    if (da >= db) {
      if (spans.begin.empty()) { first = d + 1; continue; }
      break;  // past the source's far edge
    }
    spans.begin.push_back(da);
    spans.end.push_back(db);
  }
  return spans;
}

SourceSpans Slice(const SourceSpans& s, int from, int count) {
  SourceSpans out;
  out.begin.assign(s.begin.begin() + from, s.begin.begin() + from + count);
  out.end.assign(s.end.begin() + from, s.end.begin() + from + count);
  return out;
}

StretchCombine CombineOf(int stretchMode) {
  switch (stretchMode) {
    case WHITEONBLACK: return StretchCombine::kOrWhite;
    case COLORONCOLOR: return StretchCombine::kSample;
    default: return StretchCombine::kAndBlack;
  }
}

// One destination pixel from a colour source: the span's pixels combined.
uint32_t ColourPixel(const BlitSource& src, int c0, int c1, int r0, int r1, StretchCombine mode,
                     bool toMono) {
  auto fetch = [&](int x, int y) {
    uint32_t p = src.pixels[static_cast<ptrdiff_t>(y) * src.stride + x] & 0xFFFFFF;
    if (toMono) p = p == src.bkPixel ? 0xFFFFFF : 0;
    return p;
  };
  if (mode == StretchCombine::kSample || (c1 - c0 == 1 && r1 - r0 == 1)) return fetch(c0, r0);
  uint32_t v = mode == StretchCombine::kAndBlack ? 0xFFFFFF : 0;
  for (int y = r0; y < r1; ++y) {
    for (int x = c0; x < c1; ++x) {
      if (mode == StretchCombine::kAndBlack) v &= fetch(x, y);
      else v |= fetch(x, y);
    }
  }
  return v;
}

bool Blit(HDC dstDc, int x, int y, int w, int h, HDC srcDc, int sx, int sy, int sw, int sh, uint32_t rop) {
  DeviceContext* dst = ContextOf(dstDc);
  if (!dst || dst->kind == DcKind::kInfo || w < 0 || h < 0 || sw < 0 || sh < 0) return false;
  const uint8_t index = Rop3Index(rop);
  if (!Rop3UsesSource(index)) return PatBlt(dstDc, x, y, w, h, rop);
  DeviceContext* srcCtx = ContextOf(srcDc);
  BlitSource src;
  if (!srcCtx || !SourceOf(*srcCtx, src)) return false;
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return true;

  const DcState& ds = dst->state;
  QRect target = DeviceRect(ds, x, y, x + w, y + h);
  RasterAccess access(*dst, target);
  if (access.empty()) return true;

  const BrushObject* brush = BrushOf(ds.brush);
  const bool usesPattern = Rop3UsesPattern(index);
  if (usesPattern && (!brush || brush->null)) return true;
  const uint32_t pat = usesPattern ? access.colour(brush->colour) : 0;
  const uint32_t zero = access.mono() ? 0xFF000000u : PixelOf(ds.textColour);
  const uint32_t one = access.mono() ? 0xFFFFFFFFu : PixelOf(ds.bkColour);
  const StretchCombine mode = CombineOf(ds.stretchMode);

  int firstCol = 0, firstRow = 0;
  const DcState& ss = srcCtx->state;
  SourceSpans cols = AxisSpans(ds.mapX, x, w, ss.mapX, sx, sw, src.bounds.left(), src.bounds.right() + 1,
                               target.left(), target.right() + 1, firstCol);
  SourceSpans rows = AxisSpans(ds.mapY, y, h, ss.mapY, sy, sh, src.bounds.top(), src.bounds.bottom() + 1,
                               target.top(), target.bottom() + 1, firstRow);
  if (cols.count() == 0 || rows.count() == 0) return true;
  const QRect valid(firstCol, firstRow, cols.count(), rows.count());

  // Shrinking SRCCOPY: a device pixel at the rectangle's edge that also shows
  // page pixels outside it (the next band's) is combined with what it shows
  // already, so bands copied one after another keep every ink pixel.
  const bool combineEdges = index == Rop3Index(SRCCOPY) && mode != StretchCombine::kSample;
  auto partialX = [&](int d) { return combineEdges && ds.mapX.partial(d, x, x + w); };
  auto partialY = [&](int d) { return combineEdges && ds.mapY.partial(d, y, y + h); };
  auto merge = [&](uint32_t now, uint32_t before) {
    return Opaque(mode == StretchCombine::kAndBlack ? (now & before) : (now | before));
  };

  std::vector<uint32_t> scratch;
  std::vector<std::pair<QPoint, uint32_t>> edges;
  for (const QRect& clip : access.rects()) {
    QRect part = clip.intersected(valid);
    if (part.isEmpty()) continue;
    SourceSpans pc = Slice(cols, part.left() - firstCol, part.width());
    SourceSpans pr = Slice(rows, part.top() - firstRow, part.height());
    const bool direct = index == Rop3Index(SRCCOPY) && srcCtx != dst;
    edges.clear();
    auto keepRow = [&](int yy) {
      for (int xx = part.left(); xx <= part.right(); ++xx) edges.push_back({QPoint(xx, yy), access.row(yy)[xx]});
    };
    auto keepColumn = [&](int xx) {
      for (int yy = part.top(); yy <= part.bottom(); ++yy) edges.push_back({QPoint(xx, yy), access.row(yy)[xx]});
    };
    if (partialY(part.top())) keepRow(part.top());
    if (part.bottom() != part.top() && partialY(part.bottom())) keepRow(part.bottom());
    if (partialX(part.left())) keepColumn(part.left());
    if (part.right() != part.left() && partialX(part.right())) keepColumn(part.right());
    uint32_t* out;
    ptrdiff_t outStride;
    if (direct) {
      out = access.row(part.top()) + part.left();
      outStride = access.stride();
    } else {
      scratch.resize(static_cast<size_t>(part.width()) * part.height());
      out = scratch.data();
      outStride = part.width();
    }
    if (src.mono) {
      StretchMonoToRgb32(src.monoView, pc, pr, out, outStride, zero, one, mode);
    } else {
      for (int j = 0; j < part.height(); ++j) {
        uint32_t* o = out + j * outStride;
        for (int i = 0; i < part.width(); ++i) {
          o[i] = Opaque(ColourPixel(src, pc.begin[i], pc.end[i], pr.begin[j], pr.end[j], mode, access.mono()));
        }
      }
    }
    if (!direct) {
      for (int j = 0; j < part.height(); ++j) {
        uint32_t* d = access.row(part.top() + j) + part.left();
        const uint32_t* s = scratch.data() + static_cast<ptrdiff_t>(j) * part.width();
        for (int i = 0; i < part.width(); ++i) d[i] = Opaque(EvalRop3(index, pat, s[i], d[i]));
      }
    }
    for (const auto& [at, before] : edges) {
      uint32_t& px = access.row(at.y())[at.x()];
      px = merge(px, before);
    }
    access.touch(part);
  }
  return true;
}

}  // namespace

bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, uint32_t rop) {
  return Blit(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

bool StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, uint32_t rop) {
  return Blit(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

}  // namespace tessaly
