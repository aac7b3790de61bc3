#include "document/form_file_writer.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_contents.h"
#include "document/form_file_names.h"
#include "document/pcx_writer.h"
#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/process_info.h"
#include "platform/base/show_message.h"

namespace tessaly {
namespace {

constexpr uint16_t kCannotOpenFile = 6;
constexpr uint16_t kDiskError = 15;
constexpr int32_t kNoText = -1;

void FillHeader(int16_t liveFields) {
  FormDocument& doc = Doc();
  FormHeader& h = doc.header;
  h.one = 1;
  h.pageRect[0] = h.pageRect[1] = 0;
  h.pageRect[2] = doc.imageInfo.width;
  h.pageRect[3] = doc.imageInfo.height;
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  h.saveYear = int16_t(utc.tm_year);
  h.saveMonth = int16_t(utc.tm_mon);
  h.saveDay = int16_t(utc.tm_mday);
  h.imageNameCount = 1;
  h.imageNameOffset = kImageNameRecordOffset;
  h.fieldCount = liveFields;
  h.fieldOffset = kImageNameRecordOffset + int32_t(kImageNameRecordSize) * h.imageNameCount;
  h.reserved183 = 0;
  h.textOffset = h.fieldOffset + int32_t(kFieldRecordSize) * liveFields;
  h.reserved189 = doc.imageInfo.reserved1;
  h.reserved191 = doc.imageInfo.reserved2;
}

// The bytes of a field's text as the file carries them: exactly text-length
// bytes, so the reader can cut the texts apart by the records alone. A block
// shorter than the length (or none) is padded with zeros.
void AppendText(const FieldRecord& record, std::vector<uint8_t>& texts) {
  size_t length = size_t(record.textLength);
  size_t start = texts.size();
  texts.resize(start + length, 0);
  if (!record.dataHandle) return;
  const auto* block = LockAs<const uint8_t>(record.dataHandle);
  if (!block) return;
  size_t available = std::min<size_t>(length, GlobalSize(record.dataHandle));
  std::copy(block, block + available, texts.begin() + std::ptrdiff_t(start));
  GlobalUnlock(record.dataHandle);
}

// The whole form file for the open document (the header filled already).
std::vector<uint8_t> BuildFormFile(const std::string& imageName) {
  std::vector<FieldRecord> records;
  ForEachLiveField([&](int16_t index) {
    FieldRecord record;
    GetFieldAttr(index, FieldAttr::Record, &record);
    records.push_back(record);
  });
  std::vector<int32_t> offsets;
  std::vector<uint8_t> texts;
  for (const FieldRecord& record : records) {
    bool hasText = record.dataHandle != 0 && record.textLength > 0;
    offsets.push_back(hasText ? int32_t(texts.size()) : kNoText);
    if (record.textLength > 0) AppendText(record, texts);
  }
  const FormHeader& header = Doc().header;
  std::vector<uint8_t> file(size_t(header.textOffset) + 4 + 4 * offsets.size() + texts.size());
  EncodeFormHeader(header, file);
  ByteWriter out(file, kImageNameRecordOffset);
  out.bytes(imageName.data(), imageName.size());  // the rest of the record stays zero
  out.seek(size_t(header.fieldOffset));
  for (const FieldRecord& record : records) {
    EncodeFieldRecord(record, std::span<uint8_t>(file).subspan(out.position()));
    out.seek(out.position() + kFieldRecordSize);
  }
  out.i32(int32_t(texts.size()));
  for (int32_t offset : offsets) out.i32(offset);
  if (!texts.empty()) out.bytes(texts.data(), texts.size());
  return file;
}

// A new, empty file beside `target` that nobody else uses.
std::string ReserveTemporary(const std::string& target, File& file) {
  static unsigned counter = 0;
  std::string folder(FolderPart(target));
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = folder + ".tessaly-save-" + std::to_string(ProcessId()) + "-" + std::to_string(++counter) + ".tmp";
    if (file.createNew(name)) return name;
  }
  return "";
}

// The form file complete on disk under a temporary name, or "" after a message.
std::string WriteTemporaryForm(const std::string& formPath, const std::vector<uint8_t>& bytes) {
  File file;
  std::string temporary = ReserveTemporary(formPath, file);
  if (temporary.empty()) {
    ShowMessage(kCannotOpenFile, formPath.c_str(), MB_ICONEXCLAMATION);
    return "";
  }
  bool written = file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
  file.close();
  if (!written) {
    RemoveFile(temporary);
    ShowMessage(kDiskError, nullptr, MB_ICONSTOP);
    return "";
  }
  return temporary;
}

// The page image complete on disk under a temporary name, or "" after a message.
std::string WriteTemporaryImage(const std::string& imagePath) {
  File file;
  std::string temporary = ReserveTemporary(imagePath, file);
  file.close();
  if (temporary.empty()) {
    ShowMessage(kCannotOpenFile, imagePath.c_str(), MB_ICONEXCLAMATION);
    return "";
  }
  if (!WritePageImageFile(temporary)) {  // it has shown its message
    RemoveFile(temporary);
    return "";
  }
  File written;
  if (!written.openForRead(temporary) || !written.flush()) {  // on disk before it replaces the old image
    RemoveFile(temporary);
    ShowMessage(kDiskError, nullptr, MB_ICONSTOP);
    return "";
  }
  return temporary;
}

// Something other than a file is in the way (a folder, say): renaming onto it
// would fail after the other file had already been replaced.
bool Blocked(const std::string& path) {
  std::error_code error;
  auto status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::exists(status)) return false;
  return !std::filesystem::is_regular_file(status) && !std::filesystem::is_symlink(status);
}

}  // namespace

bool WriteFormFile(const std::string& formPath) {
  FormDocument& doc = Doc();
  if (!doc.pageImage) return false;
  std::string imageName = ImageNameForForm(formPath);
  std::string imagePath = ImagePathForForm(formPath);
  if (imageName.size() >= kImageNameRecordSize || imagePath == formPath || Blocked(formPath) ||
      (doc.imageChanged && Blocked(imagePath))) {
    ShowMessage(kCannotOpenFile, formPath.c_str(), MB_ICONEXCLAMATION);
    return false;
  }
  int16_t live = 0;
  ForEachLiveField([&](int16_t) { ++live; });
  FillHeader(live);
  std::string formTemporary = WriteTemporaryForm(formPath, BuildFormFile(imageName));
  if (formTemporary.empty()) return false;
  std::string imageTemporary;
  if (doc.imageChanged) {
    imageTemporary = WriteTemporaryImage(imagePath);
    if (imageTemporary.empty()) {
      RemoveFile(formTemporary);
      return false;
    }
  }
  bool placed = (imageTemporary.empty() || RenameFile(imageTemporary, imagePath)) &&
                RenameFile(formTemporary, formPath);
  if (!placed) {
    if (!imageTemporary.empty()) RemoveFile(imageTemporary);
    RemoveFile(formTemporary);
    ShowMessage(kDiskError, nullptr, MB_ICONSTOP);
  }
  return placed;
}

}  // namespace tessaly
