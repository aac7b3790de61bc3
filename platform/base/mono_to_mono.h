// Monochrome -> monochrome stretch: a 1-bit page onto a 1-bit target (a
// printer's band, a monochrome bitmap) without 32-bit pixels between. The
// spans and combine modes are those of mono_stretch.h; the result equals
// StretchMonoToRgb32's with zero = black and one = white, packed.
//
// The target row starts all paper (white; black for kOrWhite) and only the
// source's marks are drawn: for kAndBlack a destination pixel is black when a
// black source pixel lies in its spans, so each run of black source bits
// blackens the destination pixels whose column spans meet it. A form row with
// little ink costs little more than its bytes.
//
// Contract as StretchMonoToRgb32's; the destination holds rows.count() rows
// of bits [dstX, dstX + cols.count()), the first at `dst`, `dstStride` bytes
// apart. Bits outside that range are kept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/mono_stretch.h"

namespace tessaly {

// Edges whose pixels are combined with what the destination holds (AND for
// kAndBlack, OR for kOrWhite) instead of replaced: the first or last row, the
// first or last column. A page copied band by band keeps the ink at edges
// shared by two bands this way. kSample replaces always.
struct MonoEdges {
  bool top = false;
  bool bottom = false;
  bool left = false;
  bool right = false;
};

void StretchMonoToMono(const MonoImageView& src, const SourceSpans& cols, const SourceSpans& rows, uint8_t* dst,
                       ptrdiff_t dstStride, int32_t dstX, StretchCombine mode, MonoEdges edges = {});

}  // namespace tessaly
