#include "document/page_image_loader.h"

#include "document/bmp_reader.h"
#include "document/page_geometry.h"
#include "document/pcx_reader.h"
#include "document/tiff_reader.h"
#include "platform/base/global_memory.h"
#include "platform/base/show_message.h"

namespace tessaly {
namespace {

using Reader = int16_t (*)(const std::string&, HGLOBAL, const ImageInfo&);

Reader ReaderFor(uint8_t kind) {
  switch (kind) {
    case kImageTiff: return ReadTiff;
    case kImagePcx: return ReadPcx;
    case kImageBmp: return ReadBmp;
    default: return nullptr;
  }
}

HGLOBAL CannotOpen(const std::string& path) {
  ShowMessage(6, path.c_str(), MB_ICONEXCLAMATION);
  return 0;
}

}  // namespace

HGLOBAL LoadPageImage(const std::string& path, const ImageInfo& info) {
  Reader reader = ReaderFor(info.kind);
  uint32_t bytes = PageImageBytes(info);
  if (!reader || bytes == 0) return CannotOpen(path);
  HGLOBAL page = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD | GMEM_NOT_BANKED, bytes);
  if (!page) {
    ShowMessage(2, nullptr, MB_ICONSTOP);
    return 0;
  }
  if (reader(path, page, info) != 0) {
    GlobalFree(page);
    return CannotOpen(path);
  }
  return page;
}

}  // namespace tessaly
