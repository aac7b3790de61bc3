#include "document/form_file_reader.h"

#include <algorithm>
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

constexpr int16_t kReadError = 811;
constexpr uint32_t kTextBlockSize = 256;  // a text of 255 bytes and its NUL

// The image file named by the record, looked up in the form's folder.
// Sets the document's imagePath (to the expected path when none is found).
bool FindImage(const std::string& formPath, const std::string& recordName) {
  LocatedImage image = LocateImageOfForm(formPath, recordName);
  Doc().imagePath = image.path;
  return image.found;
}

// Only the three page image kinds have readers; a form file beside the form
// (kind 4) is no image.
int16_t LoadImage(const FormHeader& header) {
  FormDocument& doc = Doc();
  ImageInfo info;
  if (SniffImageFile(doc.imagePath, info) != 0) return kReadError;
  if (info.kind != kImageTiff && info.kind != kImagePcx && info.kind != kImageBmp) return kReadError;
  info.reserved1 = header.reserved189;
  info.reserved2 = header.reserved191;
  doc.imageInfo = info;
  doc.pageImage = LoadPageImage(doc.imagePath, info);
  return doc.pageImage ? 0 : kReadError;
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

int16_t ReadFormFile(const std::string& formPath) {
  // A save killed in this folder is finished or undone before its pair is read.
  TidyFolder(FolderPart(AbsolutePath(formPath)));
  FormFileContents contents;
  int16_t result = ReadFormFileContents(formPath, contents);
  if (result) return result;
  FormDocument& doc = Doc();
  doc.header = contents.header;
  doc.imageInfo.reserved1 = contents.header.reserved189;
  doc.imageInfo.reserved2 = contents.header.reserved191;
  if (!FindImage(formPath, contents.imageName)) return kReadError;
  if ((result = LoadImage(contents.header))) return result;
  if ((result = AddRecords(contents))) return result;
  InitNewFieldTemplate(Editing().workRecord);
  return 0;
}

}  // namespace tessaly
