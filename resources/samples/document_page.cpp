/*
 * Copies a drawn page's bits into a new global memory block owned by the document and sets the
 * image fields to match, so the caller's page can be discarded afterwards.
 */
#include "resources/samples/document_page.h"

#include <cstring>

#include "document/form_document.h"
#include "platform/base/global_memory.h"

namespace tessaly {

void InstallPageInDocument(const MonoPage& page, int16_t dpi) {
  FormDocument& doc = Doc();
  // The earlier block goes first, because the next line overwrites its only handle here.
  if (doc.pageImage) GlobalFree(doc.pageImage);
  doc.pageImage = GlobalAlloc(GMEM_MOVEABLE, uint32_t(page.bits.size()));
  std::memcpy(GlobalLock(doc.pageImage), page.bits.data(), page.bits.size());
  GlobalUnlock(doc.pageImage);
  doc.imageInfo = ImageInfo{};
  doc.imageInfo.kind = kImagePcx;
  doc.imageInfo.stride = int16_t(page.stride);
  doc.imageInfo.width = int16_t(page.width);
  doc.imageInfo.height = int16_t(page.height);
  doc.imageInfo.planes = 1;
  doc.imageInfo.bitsPerPixel = 1;
  doc.xDpi = doc.yDpi = dpi;
  doc.imageChanged = true;
  doc.documentOpen = true;
}

}  // namespace tessaly
