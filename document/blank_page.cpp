/*
 * Builds an all-white one-bit page in global memory and hands back its description only once the
 * block is filled.
 */
#include "document/blank_page.h"

#include <cstring>

#include "document/page_geometry.h"
#include "platform/base/global_memory.h"

namespace tessaly {

HGLOBAL AllocateBlankPage(int32_t width, int32_t height, ImageInfo& info) {
  if (width < 1 || height < 1 || width > kMaxPageSide || height > kMaxPageSide) return 0;
  // Worked out in a copy, because the size calculation needs the finished description before the
  // allocation is known to succeed.
  ImageInfo page = info;
  page.width = static_cast<int16_t>(width);
  page.height = static_cast<int16_t>(height);
  page.stride = static_cast<int16_t>(MonochromeStride(width));
  page.planes = 1;
  page.bitsPerPixel = 1;
  page.reserved1 = 0;
  page.reserved2 = 0;
  const uint32_t bytes = PageImageBytes(page);
  if (bytes == 0) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, bytes);
  // Locking a null handle gives null, so the one test below covers both failures.
  void* bits = GlobalLock(block);
  if (!bits) {
    if (block) GlobalFree(block);
    return 0;
  }
  std::memset(bits, 0xFF, bytes);
  GlobalUnlock(block);
  info = page;
  return block;
}

}  // namespace tessaly
