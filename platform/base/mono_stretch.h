// Monochrome -> 32-bit stretch: the kernel behind showing a 1-bit page at any
// scale. Each destination pixel is computed from a span of source columns and
// a span of source rows (built by the caller from its mapping, see
// raster_mapping.h, or by LinearSpans), combined by the stretch mode:
//   kAndBlack (BLACKONWHITE): the pixel is the 0 colour when any source bit is
//       0, so black ink on white paper survives any shrink;
//   kOrWhite  (WHITEONBLACK): the 1 colour when any source bit is 1;
//   kSample   (COLORONCOLOR): the first source pixel of the spans.
// Rows are combined word-wise, columns through a precomputed column table
// (table lookups per source byte when the column spans are a uniform 1, 2, 4
// or 8 pixels wide), so there is no per-pixel bit fetching of the source; a
// row with few ink bits (the usual form) is filled and then marked from its
// ink bits alone.
//
// Contract: spans are non-empty, non-decreasing and inside the source
// (0 <= begin < end <= width / height); the destination has rows.count rows of
// cols.count pixels, `dstStride` pixels apart. Violations are undefined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly {

struct MonoImageView {
  const uint8_t* bits = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // bytes per row
};

enum class StretchCombine { kAndBlack, kOrWhite, kSample };

struct SourceSpans {
  std::vector<int32_t> begin;
  std::vector<int32_t> end;
  int32_t count() const { return static_cast<int32_t>(begin.size()); }
};

// dstCount spans over [srcStart, srcStart + srcCount): destination pixel i
// takes [srcStart + i * srcCount / dstCount, max(that + 1, srcStart + (i + 1) * srcCount / dstCount)).
SourceSpans LinearSpans(int32_t srcStart, int32_t srcCount, int32_t dstCount);

// The column work of a stretch, made once and reused for any rows (the form
// view copies a page in bands that share their columns).
class MonoStretchPlan {
public:
  MonoStretchPlan(const SourceSpans& cols, StretchCombine mode, uint32_t zero, uint32_t one);
  void run(const MonoImageView& src, const SourceSpans& rows, uint32_t* dst, ptrdiff_t dstStride) const;
  int32_t columns() const { return static_cast<int32_t>(columns_.size()); }

private:
  StretchCombine mode_;
  uint32_t zero_, one_;
  int32_t byte0_ = 0;          // first source byte of the combined row
  int32_t bytes_ = 0;          // bytes of the combined row
  struct Column {
    uint32_t offset;  // byte of its 32-bit window in the combined row
    uint32_t mask;    // its span in that window (bit-reversed bytes, little-endian)
  };
  std::vector<Column> columns_;
  std::vector<int32_t> wide_;     // per column: -1, or index into wideSpans_ for spans over 25 bits
  std::vector<int32_t> wideSpans_;
  bool hasWide_ = false;
  // Spans that do not overlap (shrinking, 1:1, sampling) let rows with few hit
  // bits be done from the bits: the column of each source pixel, -1 for none.
  std::vector<int32_t> columnOf_;
  int32_t tableFirst_ = 0;     // columns [tableFirst_, tableEnd_) go through the byte table
  int32_t tableEnd_ = 0;
  int32_t perByte_ = 0;        // destination pixels per source byte there
  int32_t tableTail_ = 0;      // columns of a last byte not wholly used (ending the row)
  int32_t neutralByte_ = 0;    // a byte of the combined row whose bits past the
  uint8_t neutralBits_ = 0;    // last column's span are set neutral (0: none)
  std::vector<uint32_t> table_;
  bool anyGeneric_ = true;
};

void StretchMonoToRgb32(const MonoImageView& src, const SourceSpans& cols, const SourceSpans& rows,
                        uint32_t* dst, ptrdiff_t dstStride, uint32_t zero, uint32_t one,
                        StretchCombine mode);

}  // namespace tessaly
