/*
 * Names the kind of box around a point by setting process-wide search bounds, then trying two
 * finders in turn over a one-bit image. The handle overload checks and locks the block before
 * delegating to the PageView overload.
 */
#include "tools/box_detection.h"

#include <cassert>

#include "document/form_document.h"
#include "platform/base/global_memory.h"
#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

SearchBounds g_searchBounds;

}  // namespace

SearchBounds& ActiveSearchBounds() { return g_searchBounds; }

void ResetSearchBounds() { g_searchBounds = SearchBounds{}; }

void SetSearchBounds(int16_t rowBits, int16_t heightLimit) {
  g_searchBounds = SearchBounds{1, 1, rowBits, heightLimit};
}

int IsPaperPixel(const uint8_t* bits, int16_t x, int16_t y, int16_t rowBits) {
  const SearchBounds& b = g_searchBounds;
  if (x < b.left || y < b.top || x >= b.right || y >= b.bottom) return 1;
  // For x 10, y 2 and 32 bits per row the index is 74: byte 9, shifted right by 5, since the
  // leftmost pixel is the top bit.
  const uint32_t bit = uint32_t(x) + uint32_t(y) * uint32_t(uint16_t(rowBits));
  return (bits[bit >> 3] >> (7 - (bit & 7))) & 1;
}

BoxKind DetectFieldBox(const PageView& page, int16_t heightLimit, POINT point, RECT& result) {
  assert(page.bits || page.stride <= 0 || page.height <= 0);
  SetSearchBounds(I16(page.stride * 8), heightLimit);
  if (FindClosedBox(page, heightLimit, point, result) != 0) return kClosedBox;
  if (FindUnderlineField(page, heightLimit, point, result)) return kUnderlineField;
  return kNoBox;
}

BoxKind DetectFieldBox(HGLOBAL pageImage, int16_t stride, int16_t heightLimit, POINT point, RECT& result) {
  const ImageInfo& info = Doc().imageInfo;
  // Dividing the block size counts whole rows without a product that could overflow: at stride
  // 100, 5050 bytes hold 50 rows, so a height of 51 is refused.
  if (stride <= 0 || info.height <= 0 || GlobalSize(pageImage) / uint32_t(stride) < uint32_t(info.height))
    return kNoBox;
  const auto* bits = static_cast<const uint8_t*>(GlobalLock(pageImage));
  if (!bits) return kNoBox;
  const BoxKind kind = DetectFieldBox(PageView{bits, stride, info.width, info.height}, heightLimit, point, result);
  GlobalUnlock(pageImage);
  return kind;
}

namespace {

const StateReset kReset{"box detection search bounds", ResetStage::Subsystems, ResetSearchBounds};

}  // namespace

}  // namespace tessaly
