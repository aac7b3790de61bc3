/*
 * Decodes the start of a TIFF file into a fixed table of entries that callers search or walk.
 * Values stay raw: where an entry's data does not fit in its field, the value is a file offset,
 * which ReadTiffRational can follow. Each function seeks before it reads, so the file position on
 * entry does not matter.
 */
#include "document/tiff_directory.h"

#include <algorithm>
#include <span>

#include "platform/base/byte_io.h"

namespace tessaly {
namespace {

constexpr size_t kEntryBytes = 12;
constexpr uint16_t kTiffVersion = 42;

}  // namespace

const TiffEntry* TiffDirectory::find(uint16_t tag) const {
  // Scans from the back, so a repeated tag yields its last entry.
  for (size_t i = count; i > 0; --i)
    if (entries[i - 1].tag == tag) return &entries[i - 1];
  return nullptr;
}

bool ReadTiffDirectory(File& file, TiffDirectory& directory) {
  directory = TiffDirectory{};
  uint8_t header[8];
  if (!file.seek(0) || file.read(header, sizeof header) != sizeof header) return false;
  ByteReader in(header);
  if (in.u8() != 'I' || in.u8() != 'I' || in.u16() != kTiffVersion) return false;
  uint32_t offset = in.u32();

  if (!file.seek(offset)) return false;
  uint8_t bytes[kTiffDirectoryBytes];
  size_t got = file.read(bytes, sizeof bytes);
  if (got < 2) return false;
  ByteReader ifd(std::span<const uint8_t>(bytes, got));
  size_t stated = ifd.u16();
  // A short read keeps only whole entries: 30 bytes give (30 - 2) / 12 = 2, however many are
  // stated.
  size_t fitting = got >= 2 ? (got - 2) / kEntryBytes : 0;
  directory.count = std::min({stated, fitting, kTiffMaxEntries});
  for (size_t i = 0; i < directory.count; ++i) {
    TiffEntry& e = directory.entries[i];
    e.tag = ifd.u16();
    e.type = ifd.u16();
    e.count = ifd.u32();
    e.value = ifd.u32();
  }
  return ifd.ok();
}

bool ReadTiffRational(File& file, uint32_t offset, uint32_t& numerator, uint32_t& denominator) {
  uint8_t bytes[8];
  if (!file.seek(offset) || file.read(bytes, sizeof bytes) != sizeof bytes) return false;
  ByteReader in(bytes);
  numerator = in.u32();
  denominator = in.u32();
  return true;
}

}  // namespace tessaly
