/*
 * Checks an ImageInfo before its numbers serve as sizes or offsets. PageImageBytes gives 0 for
 * unusable geometry, and PageBlockHolds takes that 0 as a refusal.
 */
#include "document/page_geometry.h"

#include <cstring>

#include "platform/base/global_memory.h"

namespace tessaly {

bool IsUsablePageGeometry(const ImageInfo& info) {
  return info.width >= 1 && info.height >= 1 && info.stride >= 1 && info.stride >= RowBytes(info.width);
}

uint32_t PageImageBytes(const ImageInfo& info) {
  if (!IsUsablePageGeometry(info)) return 0;
  uint64_t bytes = uint64_t(info.stride) * uint64_t(info.height);
  return bytes <= UINT32_MAX ? uint32_t(bytes) : 0;
}

bool PageBlockHolds(HGLOBAL page, const ImageInfo& info) {
  uint32_t bytes = PageImageBytes(info);
  return bytes != 0 && GlobalSize(page) >= bytes;
}

// fromRow must not be negative, because it is converted to size_t for the offset; at or past the
// height nothing is written.
void FillPaperRows(uint8_t* bits, const ImageInfo& info, int32_t fromRow) {
  if (fromRow >= info.height) return;
  std::memset(bits + size_t(fromRow) * size_t(info.stride), 0xFF, size_t(info.height - fromRow) * size_t(info.stride));
}

}  // namespace tessaly
