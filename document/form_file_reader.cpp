#include "document/form_file_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_contents.h"
#include "document/form_file_names.h"
#include "document/image_sniffer.h"
#include "document/page_image_loader.h"
#include "platform/base/file_io.h"
#include "platform/base/file_replacement.h"
#include "platform/base/global_memory.h"

namespace tessaly {
namespace {

constexpr uint32_t kTextBlockSize = 256;  // a text of 255 bytes and its NUL

// The image file named by the record, looked up in the form's folder.
// Sets the document's imagePath (to the expected path when none is found).
bool FindImage(const std::string& formPath, const std::string& recordName) {
  LocatedImage image = LocateImageOfForm(formPath, recordName);
  Doc().imagePath = image.path;
  return image.found;
}

// Only the three page image kinds have readers; a form file beside the form
// (kind 4) is no image. A failure is kReadError, with the message the
// sniffer or the loader gives for the image file (none when the image is
// merely of no kind we read).
LoadResult LoadImage(const FormHeader& header) {
  FormDocument& doc = Doc();
  ImageInfo info;
  LoadResult sniffed = SniffImageFile(doc.imagePath, info);
  if (!sniffed.ok()) return LoadResult{kReadError, sniffed.message, {}};
  if (info.kind != kImageTiff && info.kind != kImagePcx && info.kind != kImageBmp) return LoadResult{kReadError};
  info.reserved1 = header.reserved189;
  info.reserved2 = header.reserved191;
  doc.imageInfo = info;
  PageLoad load = LoadPageImage(doc.imagePath, info);
  doc.pageImage = load.page;
  if (!load.page) return LoadResult{kReadError, load.result.message, {}};
  return load.result;
}

// A fresh text block holding at most 255 bytes of `text`, or 0.
HGLOBAL MakeTextBlock(const std::string& text, int16_t& keptLength) {
  HGLOBAL block = GlobalAlloc(GHND, kTextBlockSize);
  if (!block) return 0;
  size_t kept = std::min<size_t>(text.size(), kTextBlockSize - 1);
  std::memcpy(GlobalLock(block), text.data(), kept);
  GlobalUnlock(block);
  keptLength = int16_t(kept);
  return block;
}

// Adds the records in file order. Records without text are skipped, their
// texts having been cut apart already; after the table refused one record
// for want of room, the rest are skipped too (one message, not hundreds).
int16_t AddRecords(const FormFileContents& contents) {
  assert(contents.texts.size() == contents.records.size());
  for (size_t i = 0; i < contents.records.size(); ++i) {
    FieldRecord record = contents.records[i];
    if (record.textLength <= 0) continue;
    record.dataHandle = MakeTextBlock(contents.texts[i], record.textLength);
    if (!record.dataHandle) return kReadError;
    if (AddField(record) < 0) {
      GlobalFree(record.dataHandle);
      break;
    }
  }
  return 0;
}

}  // namespace

LoadResult ReadFormFile(const std::string& formPath) {
  // A save killed in this folder is finished or undone before its pair is read.
  TidyFolder(FolderPart(AbsolutePath(formPath)));
  FormFileContents contents;
  LoadResult read = ReadFormFileContents(formPath, contents);
  if (!read.ok()) return read;
  FormDocument& doc = Doc();
  doc.header = contents.header;
  doc.imageInfo.reserved1 = contents.header.reserved189;
  doc.imageInfo.reserved2 = contents.header.reserved191;
  if (!FindImage(formPath, contents.imageName)) return LoadResult{kReadError};
  LoadResult image = LoadImage(contents.header);
  if (!image.ok()) return image;
  if (int16_t code = AddRecords(contents)) return LoadResult{code};
  InitNewFieldTemplate(Editing().workRecord);
  // One warning for the pair: the form's own cut first.
  return LoadResult{kLoadOk, {}, !read.cutShort.empty() ? read.cutShort : image.cutShort};
}

}  // namespace tessaly
