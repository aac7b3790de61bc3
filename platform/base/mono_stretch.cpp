#include "platform/base/mono_stretch.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/mono_rows.h"

namespace tessaly {

// The contract of the header, checked in debug builds: every span non-empty
// and inside [0, limit), begins and ends non-decreasing.
[[maybe_unused]] bool SpansInside(const SourceSpans& spans, int32_t limit) {
  if (spans.begin.size() != spans.end.size()) return false;
  for (size_t i = 0; i < spans.begin.size(); ++i) {
    if (spans.begin[i] < 0 || spans.begin[i] >= spans.end[i] || spans.end[i] > limit) return false;
    if (i > 0 && (spans.begin[i] < spans.begin[i - 1] || spans.end[i] < spans.end[i - 1])) return false;
  }
  return true;
}

SourceSpans LinearSpans(int32_t srcStart, int32_t srcCount, int32_t dstCount) {
  SourceSpans s;
  if (dstCount <= 0 || srcCount <= 0) return s;
  s.begin.resize(dstCount);
  s.end.resize(dstCount);
  for (int32_t i = 0; i < dstCount; ++i) {
    int32_t b = srcStart + static_cast<int32_t>(static_cast<int64_t>(i) * srcCount / dstCount);
    int32_t e = srcStart + static_cast<int32_t>(static_cast<int64_t>(i + 1) * srcCount / dstCount);
    s.begin[i] = b;
    s.end[i] = std::max(e, b + 1);
  }
  return s;
}

namespace {

// Bytes with their bits reversed, so that after reversal pixel i of a row is
// bit (i % 8) of byte i / 8 and a little-endian load sees pixels in order.
constexpr std::array<uint8_t, 256> MakeReversed() {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    int r = 0;
    for (int b = 0; b < 8; ++b) r |= ((v >> b) & 1) << (7 - b);
    t[v] = static_cast<uint8_t>(r);
  }
  return t;
}
constexpr std::array<uint8_t, 256> kReversed = MakeReversed();

// LoadLittle32 and the 64-bit scan of SparseColumns read byte k of a row as
// bits 8k..8k+7 of the loaded word.
static_assert(std::endian::native == std::endian::little, "the word loads need a little-endian host");

inline uint32_t LoadLittle32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Whether the pixels [b, e) of a (not reversed) row hold a 0 / a 1.
bool SpanHas(const uint8_t* row, int32_t b, int32_t e, bool wantZero) {
  for (int32_t x = b; x < e;) {
    if ((x & 7) == 0 && x + 8 <= e) {
      uint8_t v = row[x >> 3];
      if (wantZero ? v != 0xFF : v != 0) return true;
      x += 8;
    } else {
      if (MonoBit(row, x) != wantZero) return true;
      ++x;
    }
  }
  return false;
}

// Columns through their 32-bit windows: a column whose span holds a hit bit
// gets `hit`, else `miss`.
template <typename Column>
void GenericColumns(const Column* __restrict columns, const uint8_t* __restrict hits, uint32_t* __restrict out,
                    int32_t from, int32_t to, uint32_t hit, uint32_t miss) {
  const uint32_t diff = hit ^ miss;
  int32_t i = from;
  for (; i + 4 <= to; i += 4) {
    const uint32_t w0 = LoadLittle32(hits + columns[i].offset) & columns[i].mask;
    const uint32_t w1 = LoadLittle32(hits + columns[i + 1].offset) & columns[i + 1].mask;
    const uint32_t w2 = LoadLittle32(hits + columns[i + 2].offset) & columns[i + 2].mask;
    const uint32_t w3 = LoadLittle32(hits + columns[i + 3].offset) & columns[i + 3].mask;
    out[i] = miss ^ (diff & (0u - static_cast<uint32_t>(w0 != 0)));
    out[i + 1] = miss ^ (diff & (0u - static_cast<uint32_t>(w1 != 0)));
    out[i + 2] = miss ^ (diff & (0u - static_cast<uint32_t>(w2 != 0)));
    out[i + 3] = miss ^ (diff & (0u - static_cast<uint32_t>(w3 != 0)));
  }
  for (; i < to; ++i) {
    const uint32_t w = LoadLittle32(hits + columns[i].offset) & columns[i].mask;
    out[i] = miss ^ (diff & (0u - static_cast<uint32_t>(w != 0)));
  }
}

void ReverseBytes(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n, uint8_t flip) {
  for (int32_t i = 0; i < n; ++i) out[i] = kReversed[static_cast<uint8_t>(in[i] ^ flip)];
}

void Fill(uint32_t* __restrict out, int32_t n, uint32_t value) {
  const uint64_t two = (uint64_t{value} << 32) | value;
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::memcpy(out + i, &two, 8);
    std::memcpy(out + i + 2, &two, 8);
    std::memcpy(out + i + 4, &two, 8);
    std::memcpy(out + i + 6, &two, 8);
  }
  for (; i < n; ++i) out[i] = value;
}

// Fills the columns [from, to) with `miss` and marks the column of every hit
// bit of bytes [lo, hi). False when the row has more hits than half the
// columns (the columns are then left for the generic path to redo).
bool SparseColumns(const uint8_t* hits, int32_t lo, int32_t hi, const int32_t* columnOf, uint32_t* out,
                   int32_t from, int32_t to, uint32_t hit, uint32_t miss) {
  Fill(out + from, to - from, miss);
  int32_t budget = (to - from) / 2;
  for (int32_t b = lo; b < hi; b += 8) {
    uint64_t w;
    std::memcpy(&w, hits + b, 8);
    if (hi - b < 8) w &= (uint64_t{1} << ((hi - b) * 8)) - 1;
    while (w) {
      if (--budget < 0) return false;
      const int32_t bit = __builtin_ctzll(w);
      w &= w - 1;
      const int32_t c = columnOf[b * 8 + bit];
      if (c >= from && c < to) out[c] = hit;
    }
  }
  return true;
}

// Per source byte, its Per destination pixels from the table.
template <int Per>
void TableRow(const uint8_t* bytes, int32_t groups, const uint32_t* table, uint32_t* out) {
  int32_t g = 0;
#if defined(__SSE2__)
  if constexpr (Per == 2) {
    // Two bytes' pixels a 16-byte store: stores are what this loop waits on.
    for (; g + 2 <= groups; g += 2) {
      const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + static_cast<size_t>(bytes[g]) * 2));
      const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + static_cast<size_t>(bytes[g + 1]) * 2));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi64(a, b));
      out += 4;
    }
  }
#endif
  for (; g < groups; ++g) {
    std::memcpy(out, table + static_cast<size_t>(bytes[g]) * Per, Per * 4);
    out += Per;
  }
}

}  // namespace

MonoStretchPlan::MonoStretchPlan(const SourceSpans& cols, StretchCombine mode, uint32_t zero, uint32_t one)
    : mode_(mode), zero_(zero), one_(one) {
  assert(SpansInside(cols, INT32_MAX));
  const int32_t n = cols.count();
  if (n <= 0) return;
  const bool sample = mode == StretchCombine::kSample;
  auto spanEnd = [&](int32_t i) { return sample ? cols.begin[i] + 1 : cols.end[i]; };
  int32_t first = cols.begin[0], last = spanEnd(0);
  for (int32_t i = 0; i < n; ++i) last = std::max(last, spanEnd(i));
  byte0_ = first >> 3;
  bytes_ = ((last + 7) >> 3) - byte0_;
  columns_.resize(n);
  wide_.assign(n, -1);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t rel = cols.begin[i] - byte0_ * 8;
    const int32_t len = spanEnd(i) - cols.begin[i];
    Column& c = columns_[i];
    c.offset = static_cast<uint32_t>(rel >> 3);
    const int32_t bit = rel & 7;
    if (bit + len <= 32) {
      uint32_t m = len >= 32 ? ~0u : ((1u << len) - 1);
      c.mask = m << bit;
    } else {
      c.mask = 0;
      wide_[i] = static_cast<int32_t>(wideSpans_.size());
      wideSpans_.push_back(rel);
      wideSpans_.push_back(rel + len);
      hasWide_ = true;
    }
  }
  bool disjoint = true;
  for (int32_t i = 1; i < n && disjoint; ++i) disjoint = cols.begin[i] >= spanEnd(i - 1);
  if (disjoint && !hasWide_) {
    columnOf_.assign(static_cast<size_t>(bytes_) * 8 + 64, -1);
    for (int32_t i = 0; i < n; ++i) {
      for (int32_t x = cols.begin[i]; x < spanEnd(i); ++x) columnOf_[x - byte0_ * 8] = i;
    }
  }
  // The byte-table range: uniform spans of k in {1, 2, 4, 8}, contiguous, starting on a byte.
  int32_t i0 = 0;
  while (i0 < n && (cols.begin[i0] & 7) != 0) ++i0;
  if (i0 < n) {
    const int32_t k0 = spanEnd(i0) - cols.begin[i0];
    if (k0 == 1 || k0 == 2 || k0 == 4 || k0 == 8) {
      int32_t i = i0;
      while (i < n && spanEnd(i) - cols.begin[i] == k0 && (i == i0 || cols.begin[i] == cols.begin[i - 1] + k0)) ++i;
      // A last column cut short (at the page's edge) joins them: the bits
      // of its byte past its span are made neutral in each combined row.
      const bool shortLast = i == n - 1 && i > i0 && cols.begin[i] == cols.begin[i - 1] + k0 &&
                             spanEnd(i) - cols.begin[i] < k0;
      if (shortLast) ++i;
      const int32_t per = 8 / k0;
      const int32_t groups = (i - i0) / per;
      if (groups >= 4) {
        tableFirst_ = i0;
        // Reaching the last column, a last byte not wholly used gives only
        // its first columns.
        tableTail_ = i == n ? (i - i0) % per : 0;
        tableEnd_ = i0 + groups * per + tableTail_;
        perByte_ = per;
        if (shortLast) {
          const int32_t end = spanEnd(n - 1) - byte0_ * 8;
          neutralByte_ = end >> 3;
          neutralBits_ = static_cast<uint8_t>(0xFF >> (end & 7));
        }
      }
    }
  }
  if (perByte_) {
    const int kk = 8 / perByte_;
    const uint32_t full = (1u << kk) - 1;
    table_.resize(256 * static_cast<size_t>(perByte_));
    for (int v = 0; v < 256; ++v) {
      for (int j = 0; j < perByte_; ++j) {
        uint32_t group = (static_cast<uint32_t>(v) >> (8 - kk * (j + 1))) & full;
        bool white;
        if (sample) white = (group >> (kk - 1)) & 1;
        else if (mode == StretchCombine::kAndBlack) white = group == full;
        else white = group != 0;
        table_[static_cast<size_t>(v) * perByte_ + j] = white ? one : zero;
      }
    }
  }
  anyGeneric_ = tableFirst_ > 0 || tableEnd_ < n || !perByte_;
}

void MonoStretchPlan::run(const MonoImageView& src, const SourceSpans& rows, uint32_t* dst,
                          ptrdiff_t dstStride) const {
  assert(SpansInside(rows, src.height));
  assert(rows.count() == 0 || columns() == 0 || (src.bits && dst));
  const int32_t n = columns();
  const int32_t m = rows.count();
  if (n <= 0 || m <= 0) return;
  const bool sample = mode_ == StretchCombine::kSample;
  const bool andMode = mode_ != StretchCombine::kOrWhite;  // a sample reads one bit: either test works
  // Generic columns test the "hit" bits: ink bits when combining black, paper bits otherwise.
  const uint32_t hitColour = andMode ? zero_ : one_;
  const uint32_t missColour = andMode ? one_ : zero_;
  const uint8_t flip = andMode ? 0xFF : 0x00;
  const size_t words = (static_cast<size_t>(bytes_) + 7) / 8;
  std::vector<uint64_t> accWords(words + 1, ~uint64_t{0});
  std::vector<uint8_t> hits(anyGeneric_ ? words * 8 + 8 : 0, 0);
  const int32_t srcBytes = std::min(bytes_, src.stride - byte0_);
  int32_t prevBegin = -1, prevEnd = -1;
  const uint32_t* prevRow = nullptr;
  for (int32_t y = 0; y < m; ++y) {
    uint32_t* out = dst + static_cast<ptrdiff_t>(y) * dstStride;
    const int32_t rb = rows.begin[y];
    const int32_t re = sample ? rb + 1 : rows.end[y];
    if (rb == prevBegin && re == prevEnd && prevRow) {  // enlarging: a repeated row
      std::memcpy(out, prevRow, static_cast<size_t>(n) * 4);
      continue;
    }
    // Combine the source rows word by word.
    auto* acc = reinterpret_cast<uint8_t*>(accWords.data());
    const uint8_t* first = src.bits + static_cast<ptrdiff_t>(rb) * src.stride + byte0_;
    std::memcpy(acc, first, static_cast<size_t>(srcBytes));
    for (int32_t r = rb + 1; r < re; ++r) {
      const uint8_t* row = src.bits + static_cast<ptrdiff_t>(r) * src.stride + byte0_;
      if (andMode) AndRowInto(acc, row, static_cast<size_t>(srcBytes));
      else OrRowInto(acc, row, static_cast<size_t>(srcBytes));
    }
    if (neutralBits_ && neutralByte_ < srcBytes) {
      if (andMode) acc[neutralByte_] |= neutralBits_;
      else acc[neutralByte_] &= static_cast<uint8_t>(~neutralBits_);
    }
    uint8_t* h = hits.data();
    auto generic = [&](int32_t from, int32_t to) {
      if (from >= to) return;
      // The hit bits of just the bytes these columns read.
      const int32_t lo = static_cast<int32_t>(columns_[from].offset);
      const int32_t hi = std::min<int32_t>(srcBytes, static_cast<int32_t>(columns_[to - 1].offset) + 4);
      ReverseBytes(acc + lo, h + lo, hi - lo, flip);
      if (!hasWide_) {
        if (!columnOf_.empty() && SparseColumns(h, lo, hi, columnOf_.data(), out, from, to, hitColour, missColour)) return;
        GenericColumns(columns_.data(), h, out, from, to, hitColour, missColour);
        return;
      }
      for (int32_t i = from; i < to; ++i) {
        bool hit;
        if (wide_[i] >= 0) {
          const int32_t b = wideSpans_[wide_[i]], e = wideSpans_[wide_[i] + 1];
          hit = SpanHas(acc, b, e, andMode);
        } else {
          hit = (LoadLittle32(h + columns_[i].offset) & columns_[i].mask) != 0;
        }
        out[i] = hit ? hitColour : missColour;
      }
    };
    if (perByte_) {
      generic(0, tableFirst_);
      const uint8_t* b = acc + columns_[tableFirst_].offset;
      uint32_t* o = out + tableFirst_;
      const int32_t groups = (tableEnd_ - tableFirst_) / perByte_;
      switch (perByte_) {
        case 8: TableRow<8>(b, groups, table_.data(), o); break;
        case 4: TableRow<4>(b, groups, table_.data(), o); break;
        case 2: TableRow<2>(b, groups, table_.data(), o); break;
        default: TableRow<1>(b, groups, table_.data(), o); break;
      }
      if (tableTail_) {
        const uint32_t* entry = table_.data() + static_cast<size_t>(b[groups]) * perByte_;
        std::memcpy(o + static_cast<ptrdiff_t>(groups) * perByte_, entry, static_cast<size_t>(tableTail_) * 4);
      }
      generic(tableEnd_, n);
    } else {
      generic(0, n);
    }
    prevBegin = rb;
    prevEnd = re;
    prevRow = out;
  }
}

void StretchMonoToRgb32(const MonoImageView& src, const SourceSpans& cols, const SourceSpans& rows,
                        uint32_t* dst, ptrdiff_t dstStride, uint32_t zero, uint32_t one,
                        StretchCombine mode) {
  assert(SpansInside(cols, src.width) && SpansInside(rows, src.height));
  if (cols.count() <= 0 || rows.count() <= 0) return;
  MonoStretchPlan(cols, mode, zero, one).run(src, rows, dst, dstStride);
}

}  // namespace tessaly
