// BitBlt and StretchBlt: any ROP3, monochrome and colour sources, stretching
// by the destination's stretch mode, positions by both contexts' mappings.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/base/mono_stretch.h"
#include "platform/base/mono_to_mono.h"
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

// Fills `s` so that the blit loops can address the source by its own device coordinates. `s` only
// borrows the pixels, so the source image or bitmap must outlive the blit. False means the context
// has no pixels to read, and Blit then fails before it draws anything.
bool SourceOf(const DeviceContext& c, BlitSource& s) {
  // Cut to 24 bits because ColourPixel masks the pixels it compares with this in the same way.
  s.bkPixel = PixelOf(c.state.bkColour) & 0xFFFFFF;
  if (c.kind == DcKind::kSurface && c.monoTarget != HBITMAP{}) return false;  // printers are not read
  if (c.kind == DcKind::kSurface && c.target) {
    s.stride = c.target->bytesPerLine() / 4;
    // Device (0, 0) lies at `origin` inside the image, so bounds and pointer shift together. With
    // origin (10, 20) and a 100 x 50 image, device columns run from -10 to 89, rows from -20 to
    // 29, and `pixels` points at image pixel (10, 20). Negative coordinates are thus valid as long
    // as they stay within `bounds`.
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
  // Each destination pixel goes from device to logical units, by the ratio sw / w to source
  // logical units, then to source device pixels. With one-to-one mappings, x = sx = 0, w = 4 and
  // sw = 8, pixel 1 covers logical [1, 2) and gets the source span [2, 4). `w` is a divisor and
  // must not be 0, which Blit ensures by returning early.
  SourceSpans spans;
  first = d0;
  for (int d = d0; d < d1; ++d) {
    int64_t la = dmap.toLogical(d);
    // When one logical pixel covers several device pixels, d and d + 1 give the same logical
    // position. The minimum of one keeps the span from being empty, so the pixel is repeated.
    int64_t lb = std::max<int64_t>(la + 1, dmap.toLogical(d + 1));
    la = std::max<int64_t>(la, x);
    lb = std::min<int64_t>(lb, static_cast<int64_t>(x) + w);
    // A device pixel at the rim can start outside [x, x + w), and the two clamps may then cross.
    // It still gets one logical pixel to show.
    if (la >= lb) lb = la + 1;
    int64_t sa = sx + FloorDiv((la - x) * sw, w);
    int64_t sb = std::max(sa + 1, sx + FloorDiv((lb - x) * sw, w));
    int32_t da = smap.toDevice(static_cast<int32_t>(sa));
    int32_t db = std::max(da + 1, smap.toDevice(static_cast<int32_t>(sb)));
    // Clamping to the source bounds keeps the later pixel reads inside the source's memory.
    da = std::max(da, srcLo);
    db = std::min(db, srcHi);
    // Leading misses move `first` on, and the first miss after a hit ends the loop, so the spans
    // have no gaps and entry i belongs to destination pixel first + i. With one-to-one mappings, x
    // = 0, sx = -2 and a source starting at 0, pixels 0 and 1 are dropped and `first` becomes 2.
    // If nothing hits, the result is empty and the callers draw nothing.
    if (da >= db) {
      if (spans.begin.empty()) { first = d + 1; continue; }
      break;  // past the source's far edge
    }
    spans.begin.push_back(da);
    spans.end.push_back(db);
  }
  return spans;
}

// The column spans and stretch plans of the last blit, kept because the form
// view copies a page as many bands that share their columns.
struct ColumnCache {
  std::array<int64_t, 16> key{};
  SourceSpans spans;
  int first = 0;
  // 0 marks an entry not filled yet, so its zeroed key is never taken for a match. Other values
  // number the computed span sets, which lets CachedPlan recognise a set without comparing its
  // spans.
  uint64_t generation = 0;
};
struct PlanCache {
  std::array<int64_t, 6> key{};
  std::unique_ptr<MonoStretchPlan> plan;
};

// Two entries: a printer's band is the page stretched into a band bitmap and
// that bitmap copied onto the device, two blits of other columns in turn.
const SourceSpans& CachedColumns(const AxisMapping& dmap, int x, int w, const AxisMapping& smap, int sx, int sw,
                                 int srcLo, int srcHi, int d0, int d1, int& first, uint64_t& generation) {
  // The returned reference points into this array. The next call cannot overwrite it, since a miss
  // replaces the entry that was not used last, but the call after that may.
  static std::array<ColumnCache, 2> caches;
  static size_t latest = 0;
  static uint64_t generations = 0;
  const std::array<int64_t, 16> key = {dmap.windowOrg, dmap.windowExt, dmap.viewportOrg, dmap.viewportExt,
                                       x, w, smap.windowOrg, smap.windowExt, smap.viewportOrg, smap.viewportExt,
                                       sx, sw, srcLo, srcHi, d0, d1};
  size_t k = 0;
  while (k < caches.size() && (caches[k].generation == 0 || caches[k].key != key)) ++k;
  if (k == caches.size()) {
    k = (latest + 1) % caches.size();  // the one used longest ago
    ColumnCache& cache = caches[k];
    cache.key = key;
    cache.spans = AxisSpans(dmap, x, w, smap, sx, sw, srcLo, srcHi, d0, d1, cache.first);
    cache.generation = ++generations;
  }
  latest = k;
  first = caches[k].first;
  generation = caches[k].generation;
  return caches[k].spans;
}

SourceSpans Slice(const SourceSpans& s, int from, int count);

// The plan covers columns only; the rows are given to run(), so bands that differ just in their
// rows share one plan. Colours and combine mode are part of the key because they are built into
// the plan. The reference holds until the next call with another key.
const MonoStretchPlan& CachedPlan(const SourceSpans& cols, uint64_t generation, int from, int count,
                                  StretchCombine mode, uint32_t zero, uint32_t one) {
  static PlanCache cache;
  const std::array<int64_t, 6> key = {static_cast<int64_t>(generation), from, count, static_cast<int64_t>(mode),
                                      zero, one};
  if (!cache.plan || cache.key != key) {
    cache.key = key;
    cache.plan = std::make_unique<MonoStretchPlan>(Slice(cols, from, count), mode, zero, one);
  }
  return *cache.plan;
}

// `from` counts from the first kept span, not from device 0, so callers subtract firstCol or
// firstRow. The range must lie within `s`; callers get this by intersecting with `valid` first.
SourceSpans Slice(const SourceSpans& s, int from, int count) {
  SourceSpans out;
  out.begin.assign(s.begin.begin() + from, s.begin.begin() + from + count);
  out.end.assign(s.end.begin() + from, s.end.begin() + from + count);
  return out;
}

// Any mode not listed, BLACKONWHITE included, combines by AND.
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
  // For a monochrome target each pixel becomes black or white before it is combined, so the AND or
  // OR below works on the final two values and not on mixed colours.
  auto fetch = [&](int x, int y) {
    uint32_t p = src.pixels[static_cast<ptrdiff_t>(y) * src.stride + x] & 0xFFFFFF;
    if (toMono) p = p == src.bkPixel ? 0xFFFFFF : 0;
    return p;
  };
  if (mode == StretchCombine::kSample || (c1 - c0 == 1 && r1 - r0 == 1)) return fetch(c0, r0);
  // Starts from the value that leaves the first pixel unchanged: all ones for AND, 0 for OR. The
  // combination is bitwise, so with AND white and 0x0000FF give 0x0000FF, while 0xFF0000 and
  // 0x00FF00 give black.
  uint32_t v = mode == StretchCombine::kAndBlack ? 0xFFFFFF : 0;
  for (int y = r0; y < r1; ++y) {
    for (int x = c0; x < c1; ++x) {
      if (mode == StretchCombine::kAndBlack) v &= fetch(x, y);
      else v |= fetch(x, y);
    }
  }
  return v;
}

// A plain copy of a monochrome source onto a monochrome target (a bitmap, a
// printer's band), bit to bit; false when the target is not monochrome.
bool MonoToMonoBlit(DeviceContext& dst, const QRect& target, int x, int y, int w, int h, const DeviceContext& srcCtx,
                    const BlitSource& src, int sx, int sy, int sw, int sh) {
  // True means the blit is finished, also when nothing is visible or no source pixel falls on the
  // target. False is returned before anything is drawn, so Blit can go on with the general path.
  const bool surface = dst.kind == DcKind::kSurface && dst.monoTarget != HBITMAP{};
  if (!surface && dst.kind != DcKind::kMemory) return false;
  BitmapObject* bitmap = BitmapOf(surface ? dst.monoTarget : dst.state.bitmap);
  if (!bitmap || !bitmap->mono) return false;
  const QPoint origin = surface ? dst.origin : QPoint(0, 0);  // bitmap pixel of device (0, 0)
  const DcState ds = PixelState(dst);
  const DcState ss = PixelState(srcCtx);
  const StretchCombine mode = CombineOf(ds.stretchMode);
  const QRegion visible = DeviceClip(dst).intersected(target);
  if (visible.isEmpty()) return true;
  int firstCol = 0, firstRow = 0;
  uint64_t generation = 0;
  const SourceSpans& cols = CachedColumns(ds.mapX, x, w, ss.mapX, sx, sw, src.bounds.left(), src.bounds.right() + 1,
                                          target.left(), target.right() + 1, firstCol, generation);
  const SourceSpans rows = AxisSpans(ds.mapY, y, h, ss.mapY, sy, sh, src.bounds.top(), src.bounds.bottom() + 1,
                                     target.top(), target.bottom() + 1, firstRow);
  if (cols.count() == 0 || rows.count() == 0) return true;
  const QRect valid(firstCol, firstRow, cols.count(), rows.count());
  const bool combineEdges = mode != StretchCombine::kSample;
  for (const QRect& clip : visible) {
    const QRect part = clip.intersected(valid);
    if (part.isEmpty()) continue;
    MonoEdges edges;
    edges.top = combineEdges && ds.mapY.partial(part.top(), y, y + h);
    // A part one row high has its only row handled as the top edge, so it is not flagged again as
    // the bottom. The same holds for left and right.
    edges.bottom = combineEdges && part.bottom() != part.top() && ds.mapY.partial(part.bottom(), y, y + h);
    edges.left = combineEdges && ds.mapX.partial(part.left(), x, x + w);
    edges.right = combineEdges && part.right() != part.left() && ds.mapX.partial(part.right(), x, x + w);
    // Clip and spans are in device coordinates; adding `origin` turns them into bitmap rows here
    // and into bitmap columns in the call below.
    uint8_t* first = bitmap->bits.data() + static_cast<ptrdiff_t>(part.top() + origin.y()) * bitmap->stride;
    StretchMonoToMono(src.monoView, Slice(cols, part.left() - firstCol, part.width()),
                      Slice(rows, part.top() - firstRow, part.height()), first, bitmap->stride,
                      part.left() + origin.x(), mode, edges);
  }
  return true;
}

bool Blit(HDC dstDc, int x, int y, int w, int h, HDC srcDc, int sx, int sy, int sw, int sh, uint32_t rop) {
  DeviceContext* dst = ContextOf(dstDc);
  if (!dst || dst->kind == DcKind::kInfo || w < 0 || h < 0 || sw < 0 || sh < 0) return false;
  const uint8_t index = Rop3Index(rop);
  // Decided before the source is looked up, so an operation such as BLACKNESS works without a
  // valid source context.
  if (!Rop3UsesSource(index)) return PatBlt(dstDc, x, y, w, h, rop);
  DeviceContext* srcCtx = ContextOf(srcDc);
  BlitSource src;
  if (!srcCtx || !SourceOf(*srcCtx, src)) return false;
  // Empty rectangles succeed, but only once both contexts have proved usable. This also keeps w
  // and h from being 0 where AxisSpans divides by them.
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return true;

  const DcState ds = PixelState(*dst);
  QRect target = DeviceRect(ds, x, y, x + w, y + h);
  // A plain copy overwrites what it draws: a monochrome target need not be
  // fetched first, except the edge pixels combined below.
  const bool overwrites = index == Rop3Index(SRCCOPY) && srcCtx != dst;
  if (overwrites && src.mono && MonoToMonoBlit(*dst, target, x, y, w, h, *srcCtx, src, sx, sy, sw, sh)) return true;
  RasterAccess access(*dst, target, overwrites ? RasterAccess::Pixels::kOnDemand : RasterAccess::Pixels::kLoaded);
  if (access.empty()) return true;

  const BrushObject* brush = BrushOf(ds.brush);
  const bool usesPattern = Rop3UsesPattern(index);
  if (usesPattern && (!brush || brush->null)) return true;
  const uint32_t pat = usesPattern ? access.colour(brush->colour) : 0;
  // A monochrome target takes 0 bits as black and 1 bits as white and ignores its text and
  // background colours; a colour target takes those two colours.
  const uint32_t zero = access.mono() ? 0xFF000000u : PixelOf(ds.textColour);
  const uint32_t one = access.mono() ? 0xFFFFFFFFu : PixelOf(ds.bkColour);
  const StretchCombine mode = CombineOf(ds.stretchMode);

  int firstCol = 0, firstRow = 0;
  uint64_t generation = 0;
  const DcState ss = PixelState(*srcCtx);
  const SourceSpans& cols = CachedColumns(ds.mapX, x, w, ss.mapX, sx, sw, src.bounds.left(), src.bounds.right() + 1,
                                          target.left(), target.right() + 1, firstCol, generation);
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
  std::vector<uint32_t> savedTop, savedBottom, savedLeft, savedRight;
  for (const QRect& clip : access.rects()) {
    QRect part = clip.intersected(valid);
    if (part.isEmpty()) continue;
    SourceSpans pr = Slice(rows, part.top() - firstRow, part.height());
    // Only a plain copy between two contexts may write straight into the target. Other operations
    // need the old destination pixel as an operand, and a copy within one context must read a part
    // in full before overwriting it, so both go through `scratch`.
    const bool direct = index == Rop3Index(SRCCOPY) && srcCtx != dst;
    // Edge pixels as they were, to combine with afterwards.
    const bool top = partialY(part.top());
    const bool bottom = part.bottom() != part.top() && partialY(part.bottom());
    const bool left = partialX(part.left());
    const bool right = part.right() != part.left() && partialX(part.right());
    auto saveRow = [&](int yy, std::vector<uint32_t>& into) {
      const uint32_t* r = access.row(yy) + part.left();
      into.assign(r, r + part.width());
    };
    auto saveColumn = [&](int xx, std::vector<uint32_t>& into) {
      into.resize(part.height());
      for (int j = 0; j < part.height(); ++j) into[j] = access.row(part.top() + j)[xx];
    };
    // The order matters: on-demand edge pixels are loaded, then saved, then overwritten by the
    // copy, and at last merged with the saved values. Saving before loading would merge with
    // pixels that were never fetched.
    if (overwrites) {
      if (top) access.load(QRect(part.left(), part.top(), part.width(), 1));
      if (bottom) access.load(QRect(part.left(), part.bottom(), part.width(), 1));
      if (left) access.load(QRect(part.left(), part.top(), 1, part.height()));
      if (right) access.load(QRect(part.right(), part.top(), 1, part.height()));
    }
    if (top) saveRow(part.top(), savedTop);
    if (bottom) saveRow(part.bottom(), savedBottom);
    if (left) saveColumn(part.left(), savedLeft);
    if (right) saveColumn(part.right(), savedRight);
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
      CachedPlan(cols, generation, part.left() - firstCol, part.width(), mode, zero, one)
          .run(src.monoView, pr, out, outStride);
    } else {
      const SourceSpans pc = Slice(cols, part.left() - firstCol, part.width());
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
    // A corner pixel is merged by both its row and its column. That is harmless, because AND or OR
    // with the same saved value a second time changes nothing: (now & before) & before equals now
    // & before.
    auto mergeRow = [&](int yy, const std::vector<uint32_t>& before) {
      uint32_t* r = access.row(yy) + part.left();
      for (int i = 0; i < part.width(); ++i) r[i] = merge(r[i], before[i]);
    };
    auto mergeColumn = [&](int xx, const std::vector<uint32_t>& before) {
      for (int j = 0; j < part.height(); ++j) {
        uint32_t& px = access.row(part.top() + j)[xx];
        px = merge(px, before[j]);
      }
    };
    if (top) mergeRow(part.top(), savedTop);
    if (bottom) mergeRow(part.bottom(), savedBottom);
    if (left) mergeColumn(part.left(), savedLeft);
    if (right) mergeColumn(part.right(), savedRight);
    access.touch(part);
  }
  return true;
}

}  // namespace

// Equal logical sizes can still stretch, since the two contexts may map them to different device
// sizes.
bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, uint32_t rop) {
  return Blit(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

bool StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, uint32_t rop) {
  return Blit(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

}  // namespace tessaly
