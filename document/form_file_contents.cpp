#include "document/form_file_contents.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"

namespace tessaly {
namespace {

// Reads `size` bytes at `offset` when they lie wholly inside the file.
bool ReadAt(File& file, int64_t fileSize, int64_t offset, void* out, size_t size) {
  if (offset < 0 || offset > fileSize || int64_t(size) > fileSize - offset) return false;
  return file.seek(uint64_t(offset)) && file.read(out, size) == size;
}

// The bytes of the file from `offset` on, at most `wanted`.
int64_t BytesFrom(int64_t fileSize, int64_t offset, int64_t wanted) {
  return offset >= fileSize ? 0 : std::min(wanted, fileSize - offset);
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
  return kLoadOk;
}

// Every whole record the file holds; `cut` when it holds fewer than the
// header's count.
int16_t ReadRecords(File& file, int64_t fileSize, FormFileContents& contents, bool& cut) {
  const FormHeader& header = contents.header;
  if (header.fieldCount < 0 || header.fieldOffset < 0) return kReadError;
  int64_t held = BytesFrom(fileSize, header.fieldOffset, int64_t(header.fieldCount) * int64_t(kFieldRecordSize));
  size_t count = size_t(held / int64_t(kFieldRecordSize));
  if (count < size_t(header.fieldCount)) cut = true;
  std::vector<uint8_t> bytes(count * kFieldRecordSize);
  if (count && !ReadAt(file, fileSize, header.fieldOffset, bytes.data(), bytes.size())) return kReadError;
  contents.records.resize(count);
  for (size_t i = 0; i < count; ++i)
    DecodeFieldRecord(std::span<const uint8_t>(bytes).subspan(i * kFieldRecordSize), contents.records[i]);
  return kLoadOk;
}

// The texts of the records, as far as the file holds them; `cut` when it
// ends before the text block does.
int16_t ReadTexts(File& file, int64_t fileSize, FormFileContents& contents, bool& cut) {
  const FormHeader& header = contents.header;
  if (header.textOffset < 0) return kReadError;
  uint8_t total[4];
  if (!ReadAt(file, fileSize, header.textOffset, total, sizeof total)) {
    cut = true;  // the file ends before the text block
    contents.texts.assign(contents.records.size(), std::string());
    return kLoadOk;
  }
  contents.textTotal = ByteReader(total).i32();
  if (contents.textTotal < 0) return kReadError;
  uint64_t tableBytes = uint64_t(header.fieldCount) * 4;
  uint64_t blockBytes = uint64_t(contents.textTotal) + tableBytes;
  if (blockBytes > UINT32_MAX) return kReadError;
  const int64_t blockStart = int64_t(header.textOffset) + 4;
  const uint64_t heldBytes = uint64_t(BytesFrom(fileSize, blockStart, int64_t(blockBytes)));
  if (heldBytes < blockBytes) cut = true;
  HGLOBAL block = GlobalAlloc(GHND, uint32_t(heldBytes ? heldBytes : 1));
  if (!block) return kReadError;
  auto* base = LockAs<uint8_t>(block);
  std::span<const uint8_t> bytes(base, size_t(heldBytes));
  int16_t result = heldBytes == 0 || ReadAt(file, fileSize, blockStart, base, bytes.size()) ? kLoadOk : kReadError;
  ByteReader offsets(bytes);
  const size_t heldOffsets = std::min<uint64_t>(heldBytes, tableBytes) / 4;
  for (size_t i = 0; result == kLoadOk && i < heldOffsets; ++i) contents.textOffsets.push_back(offsets.i32());
  std::span<const uint8_t> area = heldBytes > tableBytes ? bytes.subspan(size_t(tableBytes)) : std::span<const uint8_t>();
  const size_t promised = size_t(contents.textTotal);
  size_t cursor = 0;
  for (const FieldRecord& record : contents.records) {
    if (result) break;
    size_t length = record.textLength > 0 ? size_t(record.textLength) : 0;
    if (length > promised - cursor) {
      result = kReadError;  // the texts end before the records say
      break;
    }
    // Past the end of the file the texts are cut, then empty.
    size_t kept = std::min(length, area.size() - std::min(cursor, area.size()));
    contents.texts.emplace_back(reinterpret_cast<const char*>(area.data() + std::min(cursor, area.size())), kept);
    cursor += length;
  }
  GlobalUnlock(block);
  GlobalFree(block);
  return result;
}

}  // namespace

LoadResult ReadFormFileContents(const std::string& path, FormFileContents& contents) {
  contents = FormFileContents{};
  if (!PathExists(path)) return LoadResult{kFileMissing};
  if (!FileExists(path)) return LoadResult{kCannotOpen};  // a folder, a FIFO, a device
  File file;
  if (!file.openForRead(path)) return LoadResult{kCannotOpen};
  int64_t fileSize = file.size();
  if (fileSize < 0) return LoadResult{kCannotOpen};
  bool cut = false;
  int16_t code = ReadHeader(file, fileSize, contents);
  if (code == kLoadOk) code = ReadRecords(file, fileSize, contents, cut);
  if (code == kLoadOk) code = ReadTexts(file, fileSize, contents, cut);
  if (code != kLoadOk) return LoadResult{code};
  // An offset for every record, -1 for those the file ends before.
  if (contents.textOffsets.size() < contents.records.size()) contents.textOffsets.resize(contents.records.size(), -1);
  return LoadResult{kLoadOk, {}, cut ? path : std::string()};
}

}  // namespace tessaly
