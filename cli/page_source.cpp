#include "cli/page_source.h"

#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_reader.h"
#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/show_message.h"

namespace tessaly::cli {
namespace {

// The message a caller shows for a loader's code; other codes were already
// reported by whoever failed.
void ShowLoadError(int16_t code, const std::string& path) {
  uint16_t id = 0;
  switch (code) {
    case 800: id = 13; break;
    case 801: id = 6; break;
    case 802: id = 14; break;
    case 811: id = 10; break;
    default: return;
  }
  ShowMessage(id, path.c_str(), MB_ICONEXCLAMATION);
}

int Failed(int16_t code, const std::string& path) {
  EmptyDocument();
  ShowLoadError(code, path);
  return 1;
}

}  // namespace

void EmptyDocument() {
  FormDocument& doc = Doc();
  ReleaseFields();
  if (doc.pageImage) GlobalFree(doc.pageImage);
  doc.pageImage = 0;
  doc.documentOpen = false;
  ResetDocument();
}

int LoadPageSource(const std::string& path) {
  EmptyDocument();
  FormDocument& doc = Doc();
  doc.imageInfo = ImageInfo{};
  if (int16_t sniffed = SniffImageFile(path, doc.imageInfo)) return Failed(sniffed, path);
  if (doc.imageInfo.kind == kImageForm) {
    doc.formPath = AbsolutePath(path);
    if (int16_t code = ReadFormFile(path)) return Failed(code, path);
  } else {
    doc.pageImage = LoadPageImage(path, doc.imageInfo);
    if (!doc.pageImage) return Failed(0, path);
  }
  doc.documentOpen = true;
  return 0;
}

}  // namespace tessaly::cli
