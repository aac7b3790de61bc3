/*
 * Allocates the block for a page image, lets the reader for its kind fill it and returns the block
 * and result together. Every failure returns a PageLoad with no block and a message for the user.
 */
#include "document/page_image_loader.h"

#include "document/bmp_reader.h"
#include "document/page_geometry.h"
#include "document/pcx_reader.h"
#include "document/tiff_reader.h"
#include "platform/base/global_memory.h"
#include "resources/string_ids.h"

namespace tessaly {
namespace {

using Reader = LoadResult (*)(const std::string&, HGLOBAL, const ImageInfo&);

Reader ReaderFor(uint8_t kind) {
  switch (kind) {
    case kImageTiff: return ReadTiff;
    case kImagePcx: return ReadPcx;
    case kImageBmp: return ReadBmp;
    default: return nullptr;
  }
}

PageLoad CannotOpen(const std::string& path, int16_t code) {
  // A code of 0 would read as success, so kCannotOpen replaces it.
  return PageLoad{0, LoadResult{code ? code : kCannotOpen, UserMessage{kStringCannotOpenFile, path, MB_ICONEXCLAMATION}, {}}};
}

}  // namespace

PageLoad LoadPageImage(const std::string& path, const ImageInfo& info) {
  Reader reader = ReaderFor(info.kind);
  uint32_t bytes = PageImageBytes(info);
  // Tested before allocating, so GlobalAlloc is never asked for 0 bytes and there is nothing to
  // free.
  if (!reader || bytes == 0) return CannotOpen(path, kWrongFormat);
  HGLOBAL page = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD | GMEM_NOT_BANKED, bytes);
  if (!page) return PageLoad{0, LoadResult{kNoMemory, UserMessage{kStringNotEnoughMemory, std::nullopt, MB_ICONSTOP}, {}}};
  LoadResult result = reader(path, page, info);
  if (!result.ok()) {
    GlobalFree(page);
    return CannotOpen(path, result.code);
  }
  // The caller now owns the block and must free it.
  return PageLoad{page, result};
}

}  // namespace tessaly
