/*
 * Fills the one shared document a command works on, and empties it again. Loading starts from an
 * empty document, sniffs the file's kind, then takes the form reader or the image loader; a
 * failure at either stage empties the document before it is reported. After a success the caller
 * does the emptying.
 */
#include "cli/page_source.h"

#include "app/load_error.h"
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

int Failed(const LoadResult& result, const std::string& path) {
  EmptyDocument();
  ShowLoadFailure(result, path);
  return 1;
}

}  // namespace

void EmptyDocument() {
  FormDocument& doc = Doc();
  ReleaseFields();
  if (doc.pageImage) GlobalFree(doc.pageImage);
  // Zeroed so that a second call finds no handle to free.
  doc.pageImage = 0;
  doc.documentOpen = false;
  ResetDocument();
}

int LoadPageSource(const std::string& path) {
  EmptyDocument();
  FormDocument& doc = Doc();
  doc.imageInfo = ImageInfo{};
  LoadResult result = SniffImageFile(path, doc.imageInfo);
  ShowResultMessage(result);
  if (!result.ok()) return Failed(result, path);
  if (doc.imageInfo.kind == kImageForm) {
    doc.formPath = AbsolutePath(path);
    result = ReadFormFile(path);
  } else {
    PageLoad load = LoadPageImage(path, doc.imageInfo);
    // Stored before the result is checked, so Failed releases whatever handle came back.
    doc.pageImage = load.page;
    result = load.result;
  }
  ShowResultMessage(result);
  if (!result.ok()) return Failed(result, path);
  doc.documentOpen = true;
  ShowCutShortWarning(result);
  return 0;
}

}  // namespace tessaly::cli
