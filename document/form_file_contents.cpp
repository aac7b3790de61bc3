#include "document/form_file_contents.h"

#include <cstring>

#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"

namespace tessaly {
namespace {

constexpr int16_t kFileMissing = 800;
constexpr int16_t kCannotOpen = 801;
constexpr int16_t kWrongFormat = 802;
constexpr int16_t kReadError = 811;

// Reads `size` bytes at `offset` when they lie wholly inside the file.
bool ReadAt(File& file, int64_t fileSize, int64_t offset, void* out, size_t size) {
  if (offset < 0 || offset > fileSize || int64_t(size) > fileSize - offset) return false;
  return file.seek(uint64_t(offset)) && file.read(out, size) == size;
}

int16_t ReadHeader(File& file, int64_t fileSize, FormFileContents& contents) {
  uint8_t bytes[kFormHeaderSize] = {};
  size_t got = file.read(bytes, sizeof bytes);
  if (got < 2 || bytes[0] != 'U' || bytes[1] != 'F') return kWrongFormat;
  if (got < sizeof bytes) return kReadError;
  DecodeFormHeader(bytes, contents.header);
  char name[kImageNameRecordSize];
  if (!ReadAt(file, fileSize, kImageNameRecordOffset, name, sizeof name)) return kReadError;
  contents.imageName.assign(name, strnlen(name, sizeof name));
  return 0;
}

int16_t ReadRecords(File& file, int64_t fileSize, FormFileContents& contents) {
  const FormHeader& header = contents.header;
  if (header.fieldCount < 0) return kReadError;
  int64_t total = int64_t(header.fieldCount) * int64_t(kFieldRecordSize);
  if (header.fieldOffset < 0 || total > fileSize - header.fieldOffset) return kReadError;
  std::vector<uint8_t> bytes(static_cast<size_t>(total));
  if (!ReadAt(file, fileSize, header.fieldOffset, bytes.data(), bytes.size())) return kReadError;
  contents.records.resize(size_t(header.fieldCount));
  for (size_t i = 0; i < contents.records.size(); ++i)
    DecodeFieldRecord(std::span<const uint8_t>(bytes).subspan(i * kFieldRecordSize), contents.records[i]);
  return 0;
}

int16_t ReadTexts(File& file, int64_t fileSize, FormFileContents& contents) {
  const FormHeader& header = contents.header;
  uint8_t total[4];
  if (!ReadAt(file, fileSize, header.textOffset, total, sizeof total)) return kReadError;
  contents.textTotal = ByteReader(total).i32();
  if (contents.textTotal < 0) return kReadError;
  uint64_t tableBytes = uint64_t(header.fieldCount) * 4;
  uint64_t blockBytes = uint64_t(contents.textTotal) + tableBytes;
  if (blockBytes > uint64_t(fileSize) || blockBytes > UINT32_MAX) return kReadError;
  HGLOBAL block = GlobalAlloc(GHND, uint32_t(blockBytes ? blockBytes : 1));
  if (!block) return kReadError;
  auto* base = LockAs<uint8_t>(block);
  std::span<const uint8_t> bytes(base, size_t(blockBytes));
  int16_t result = ReadAt(file, fileSize, int64_t(header.textOffset) + 4, base, bytes.size()) ? 0 : kReadError;
  ByteReader offsets(bytes);
  for (int i = 0; result == 0 && i < header.fieldCount; ++i) contents.textOffsets.push_back(offsets.i32());
  std::span<const uint8_t> area = bytes.subspan(size_t(tableBytes));
  size_t cursor = 0;
  for (const FieldRecord& record : contents.records) {
    if (result) break;
    size_t length = record.textLength > 0 ? size_t(record.textLength) : 0;
    if (length > area.size() - cursor) {
      result = kReadError;  // the texts end before the records say
      break;
    }
    contents.texts.emplace_back(reinterpret_cast<const char*>(area.data() + cursor), length);
    cursor += length;
  }
  GlobalUnlock(block);
  GlobalFree(block);
  return result;
}

}  // namespace

int16_t ReadFormFileContents(const std::string& path, FormFileContents& contents) {
  contents = FormFileContents{};
  if (!FileExists(path)) return kFileMissing;
  File file;
  if (!file.openForRead(path)) return kCannotOpen;
  int64_t fileSize = file.size();
  if (fileSize < 0) return kCannotOpen;
  int16_t result = ReadHeader(file, fileSize, contents);
  if (!result) result = ReadRecords(file, fileSize, contents);
  if (!result) result = ReadTexts(file, fileSize, contents);
  return result;
}

}  // namespace tessaly
