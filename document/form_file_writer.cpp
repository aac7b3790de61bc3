#include "document/form_file_writer.h"

#include <sys/stat.h>

#include <ctime>
#include <vector>

#include "document/field_table.h"
#include "document/form_document.h"
#include "document/form_file_contents.h"
#include "document/form_file_names.h"
#include "document/pcx_writer.h"
#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"
#include "platform/base/file_replacement.h"
#include "platform/base/global_memory.h"

namespace tessaly {
namespace {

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

// The form file complete on disk under a temporary name.
SaveResult StageForm(const std::string& shownPath, const std::vector<uint8_t>& bytes, StagedFile& staged) {
  if (!StageFile(staged.target, staged)) return SaveCannotCreate(shownPath);
  if (staged.file.write(bytes.data(), bytes.size()) != bytes.size() || !SealStagedFile(staged)) {
    DiscardStagedFile(staged);
    return SaveDiskError();
  }
  return SaveResult{};
}

// The page image complete on disk under a temporary name. A new image takes
// the access of the form it belongs to. The image writer's failures name the
// image the user knows, not the temporary it was writing.
SaveResult StageImage(const std::string& shownPath, const std::string& formTarget, StagedFile& staged) {
  if (!StageFile(staged.target, staged)) return SaveCannotCreate(shownPath);
  SaveResult written = WritePageImageFile(staged.temporary);
  if (!written) {
    DiscardStagedFile(staged);
    return written == SaveCode::CannotCreate ? SaveCannotCreate(shownPath) : written;
  }
  if (!SealStagedFile(staged, formTarget)) {
    DiscardStagedFile(staged);
    return SaveDiskError();
  }
  return SaveResult{};
}

// Something other than a file is in the way (a folder, say): renaming onto it
// would fail after the other file had already been replaced.
bool Blocked(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The image must be written when it changed, and also when the form was read
// with an image of another name (a renamed form, a record naming "PAGE.FIM"):
// the record written names this form's own image, which must then exist.
bool ImageMustBeWritten(const std::string& imagePath) {
  const FormDocument& doc = Doc();
  return doc.imageChanged || doc.imagePath.empty() || !SameFile(doc.imagePath, imagePath);
}

// Where a save writes: the files its names reach, links followed.
struct SaveTargets {
  std::string form;        // the form file written (a link's target)
  std::string imageName;   // the image-name record
  std::string imagePath;   // the image beside that form
  std::string image;       // the image file written (a link's target)
};

SaveTargets TargetsFor(const std::string& formPath) {
  SaveTargets t;
  t.form = FollowLinks(formPath);
  t.imageName = ImageNameForForm(t.form);
  t.imagePath = ImagePathForForm(t.form);
  t.image = FollowLinks(t.imagePath);
  return t;
}

// Whether anything can be written where the names lead.
SaveResult CheckTargets(const std::string& formPath, const SaveTargets& t, bool withImage) {
  if (t.imageName.size() >= kImageNameRecordSize || t.imagePath == t.form || t.image == t.form ||
      SameFile(t.image, t.form) || Blocked(t.form) || (withImage && Blocked(t.image)) || !MayReplace(t.form))
    return SaveCannotCreate(formPath);
  if (withImage && !MayReplace(t.image)) return SaveCannotCreate(t.imagePath);
  return SaveResult{};
}

}  // namespace

SaveResult WriteFormFile(const std::string& formPath) {
  FormDocument& doc = Doc();
  if (!doc.pageImage) return SaveResult{SaveCode::NoPageImage, {}};
  const SaveTargets targets = TargetsFor(formPath);
  const bool withImage = ImageMustBeWritten(targets.imagePath);
  if (SaveResult usable = CheckTargets(formPath, targets, withImage); !usable) return usable;
  TidyFolder(FolderPart(targets.form));
  if (withImage && FolderPart(targets.image) != FolderPart(targets.form)) TidyFolder(FolderPart(targets.image));
  int16_t live = 0;
  ForEachLiveField([&](int16_t) { ++live; });
  FillHeader(live);
  StagedFile form, image;
  form.target = targets.form;
  image.target = targets.image;
  if (SaveResult staged = StageForm(formPath, BuildFormFile(targets.imageName), form); !staged) return staged;
  if (withImage) {
    if (SaveResult staged = StageImage(targets.imagePath, targets.form, image); !staged) {
      DiscardStagedFile(form);
      return staged;
    }
  }
  if (!(withImage ? PlaceFilePair(image, form) : PlaceFile(form))) return SaveDiskError();
  if (withImage) doc.imagePath = AbsolutePath(targets.imagePath);
  return SaveResult{};
}

}  // namespace tessaly
