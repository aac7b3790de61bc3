#include "tools/image_area.h"

#include <algorithm>
#include <cstring>

namespace tessaly {
namespace {

constexpr uint8_t kPaper = 0xFF;

// The part of `area` inside the page, as the area's own column and row
// offsets and a size; empty when they do not meet.
struct Overlap {
  int32_t areaX = 0, areaY = 0;  // first overlapping pixel, area coordinates
  int32_t pageX = 0, pageY = 0;  // the same pixel on the page
  int32_t width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

Overlap OverlapOf(const MutablePage& page, const PageArea& area) {
  Overlap o;
  o.pageX = std::max(area.left, 0);
  o.pageY = std::max(area.top, 0);
  const int64_t right = std::min<int64_t>(int64_t(area.left) + area.width, page.width);
  const int64_t bottom = std::min<int64_t>(int64_t(area.top) + area.height, page.height);
  o.width = int32_t(std::max<int64_t>(right - o.pageX, 0));
  o.height = int32_t(std::max<int64_t>(bottom - o.pageY, 0));
  o.areaX = o.pageX - area.left;
  o.areaY = o.pageY - area.top;
  return o;
}

// Byte j of a row of `bytes` bytes; outside the row, paper.
inline uint8_t ByteOr(const uint8_t* row, int32_t bytes, int32_t j) { return j >= 0 && j < bytes ? row[j] : kPaper; }

inline uint64_t LoadBigEndian(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return __builtin_bswap64(v);
}

inline void StoreBigEndian(uint8_t* p, uint64_t v) {
  v = __builtin_bswap64(v);
  std::memcpy(p, &v, sizeof v);
}

// ANDs `count` pixels of `from` (a row of `fromBytes` bytes), starting at
// pixel `fromX`, into `to` starting at pixel `toX`; the other pixels of `to`
// are left as they are. The source is shifted to the target's bit phase a
// machine word at a time.
void AndPixels(uint8_t* to, int32_t toX, const uint8_t* from, int32_t fromBytes, int32_t fromX, int32_t count) {
  const int32_t phase = toX & 7;
  uint8_t* target = to + (toX >> 3);
  const int32_t targetBytes = (phase + count + 7) / 8;
  // Target byte k takes source pixels offset + 8k .. offset + 8k + 7.
  const int32_t offset = fromX - phase;
  const int32_t base = offset >> 3;  // floor, also for a negative offset
  const int32_t shift = offset & 7;
  auto shifted = [&](int32_t k) -> uint8_t {
    const uint8_t high = ByteOr(from, fromBytes, base + k);
    return shift ? uint8_t(high << shift | ByteOr(from, fromBytes, base + k + 1) >> (8 - shift)) : high;
  };
  auto put = [&](int32_t k, uint8_t value) {
    uint8_t keep = 0;  // target bits outside the run stay
    if (k == 0) keep |= uint8_t(~(0xFF >> phase));
    const int32_t end = phase + count - 8 * k;  // bits of this byte inside the run
    if (end < 8) keep |= uint8_t(0xFF >> end);
    target[k] &= uint8_t(value | keep);
  };
  int32_t k = 0;
  put(k, shifted(k));
  ++k;
  // Whole words in the middle: source bytes base + k .. base + k + 8 exist.
  for (; k + 8 < targetBytes && base + k >= 0 && base + k + 8 < fromBytes; k += 8) {
    const uint64_t word = LoadBigEndian(from + base + k);
    const uint64_t value = shift ? word << shift | from[base + k + 8] >> (8 - shift) : word;
    StoreBigEndian(target + k, LoadBigEndian(target + k) & value);
  }
  for (; k < targetBytes; ++k) put(k, shifted(k));
}

}  // namespace

// The area starts as paper, so ANDing the page's pixels in copies them.
void CopyPageArea(const MutablePage& page, const PageArea& area, uint8_t* out, int32_t outStride) {
  std::memset(out, kPaper, size_t(outStride) * size_t(std::max(area.height, 0)));
  const Overlap o = OverlapOf(page, area);
  if (o.empty()) return;
  const int32_t pageRowBytes = (page.width + 7) / 8;
  for (int32_t y = 0; y < o.height; ++y)
    AndPixels(out + size_t(o.areaY + y) * size_t(outStride), o.areaX,
              page.bits + size_t(o.pageY + y) * size_t(page.stride), pageRowBytes, o.pageX, o.width);
}

void WhitenPageArea(const MutablePage& page, const PageArea& area) {
  const Overlap o = OverlapOf(page, area);
  if (o.empty()) return;
  const int32_t firstByte = o.pageX >> 3, lastByte = (o.pageX + o.width - 1) >> 3;
  const uint8_t firstMask = uint8_t(0xFF >> (o.pageX & 7));
  const uint8_t lastMask = uint8_t(0xFF << (7 - ((o.pageX + o.width - 1) & 7)));
  for (int32_t y = 0; y < o.height; ++y) {
    uint8_t* row = page.bits + size_t(o.pageY + y) * size_t(page.stride);
    if (firstByte == lastByte) {
      row[firstByte] |= uint8_t(firstMask & lastMask);
      continue;
    }
    row[firstByte] |= firstMask;
    std::memset(row + firstByte + 1, kPaper, size_t(lastByte - firstByte - 1));
    row[lastByte] |= lastMask;
  }
}

void AndIntoPage(const MutablePage& page, const PageArea& area, const uint8_t* bits, int32_t bitsStride) {
  const Overlap o = OverlapOf(page, area);
  if (o.empty()) return;
  for (int32_t y = 0; y < o.height; ++y)
    AndPixels(page.bits + size_t(o.pageY + y) * size_t(page.stride), o.pageX,
              bits + size_t(o.areaY + y) * size_t(bitsStride), bitsStride, o.areaX, o.width);
}

}  // namespace tessaly
