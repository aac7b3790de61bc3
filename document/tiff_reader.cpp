#include "document/tiff_reader.h"

#include <algorithm>

#include "document/block_reader.h"
#include "document/locked_block.h"
#include "document/packbits.h"
#include "document/page_geometry.h"
#include "document/row_bits.h"
#include "document/row_progress.h"
#include "document/tiff_directory.h"
#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"

namespace tessaly {
namespace {

constexpr int16_t kOk = 0;
constexpr int16_t kCannotOpen = 801;
constexpr int16_t kNotOneBit = 803;
constexpr int16_t kLzw = 804;
constexpr int16_t kGroup3 = 805;
constexpr int16_t kOtherCompression = 806;
constexpr int16_t kPlanar = 808;
constexpr int16_t kBadData = 811;
constexpr int16_t kNoBuffer = 1;

constexpr uint32_t kCompressionNone = 1;
constexpr uint32_t kCompressionGroup3 = 3;
constexpr uint32_t kCompressionLzw = 5;
constexpr uint32_t kCompressionPackBits = 32773;
constexpr uint32_t kWhiteIsZero = 0;

struct TiffLayout {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t compression = kCompressionNone;
  bool invert = false;
  const TiffEntry* offsets = nullptr;
  uint32_t rowsPerStrip = 0;  // after the one-strip rule: the height or fewer
};

int16_t CompressionCode(uint32_t compression) {
  switch (compression) {
    case kCompressionNone:
    case kCompressionPackBits: return kOk;
    case kCompressionLzw: return kLzw;
    case kCompressionGroup3: return kGroup3;
    default: return kOtherCompression;
  }
}

// RowsPerStrip: a SHORT sign-extended, a LONG whole; 0, all ones and any
// value not below the height mean one strip.
uint32_t RowsPerStrip(const TiffEntry& e) {
  return e.type == kTiffLong ? e.value : uint32_t(int32_t(int16_t(e.value & 0xFFFF)));
}

int16_t Describe(const TiffDirectory& dir, TiffLayout& t) {
  uint32_t rows = 0;
  for (size_t i = 0; i < dir.count; ++i) {
    const TiffEntry& e = dir.entries[i];
    switch (e.tag) {
      case kTagImageWidth: t.width = e.scalar(); break;
      case kTagImageLength: t.height = e.scalar(); break;
      case kTagBitsPerSample:
        if ((e.value & 0xFF) != 1) return kNotOneBit;
        break;
      case kTagCompression:
        t.compression = e.scalar();
        if (int16_t code = CompressionCode(t.compression)) return code;
        break;
      case kTagPhotometric: t.invert = e.scalar() == kWhiteIsZero; break;
      case kTagStripOffsets: t.offsets = &e; break;
      case kTagRowsPerStrip: rows = RowsPerStrip(e); break;
      case kTagPlanarConfiguration:
        if ((e.value & 0xFF) > 1) return kPlanar;
        break;
      default: break;
    }
  }
  t.rowsPerStrip = rows == 0 || rows >= t.height ? t.height : rows;
  return kOk;
}

// The strip offsets, read a few at a time from the table (or from the value
// field itself when they fit in its four bytes).
class StripOffsets {
public:
  StripOffsets(File& file, const TiffEntry& entry) : file_(file), entry_(entry) {}

  // False when the entry is not SHORT or LONG or holds fewer than `strips`.
  bool covers(uint32_t strips) const {
    return (entry_.type == kTiffShort || entry_.type == kTiffLong) && entry_.count >= strips;
  }

  bool next(uint64_t& offset) {
    uint32_t size = entry_.type == kTiffShort ? 2 : 4;
    uint64_t tableBytes = uint64_t(entry_.count) * size;
    if (tableBytes <= 4) {
      offset = size == 2 ? (entry_.value >> (16 * index_)) & 0xFFFF : entry_.value;
    } else {
      if (index_ >= first_ + held_ && !load(size)) return false;
      ByteReader in(std::span<const uint8_t>(table_, size_t(held_) * size), size_t(index_ - first_) * size);
      offset = size == 2 ? in.u16() : in.u32();
    }
    ++index_;
    return true;
  }

private:
  bool load(uint32_t size) {
    first_ = index_;
    uint32_t wanted = std::min<uint32_t>(entry_.count - index_, sizeof table_ / size);
    uint64_t at = uint64_t(entry_.value) + uint64_t(index_) * size;
    held_ = 0;
    if (!file_.seek(at) || file_.read(table_, size_t(wanted) * size) != size_t(wanted) * size) return false;
    held_ = wanted;
    return true;
  }

  File& file_;
  const TiffEntry& entry_;
  uint8_t table_[512];
  uint32_t index_ = 0;
  uint32_t first_ = 0;
  uint32_t held_ = 0;
};

bool Matches(const TiffLayout& t, HGLOBAL page, const ImageInfo& info) {
  return t.width == uint32_t(info.width) && t.height == uint32_t(info.height) &&
         info.stride == MonochromeStride(info.width) && PageBlockHolds(page, info);
}

int16_t ReadRows(File& file, const TiffLayout& t, uint8_t* bits, const ImageInfo& info) {
  ScratchBlock buffer{kTiffReadBuffer};
  if (!buffer) return kNoBuffer;
  BlockReader in(file, buffer.data(), kTiffReadBuffer);
  StripOffsets offsets(file, *t.offsets);
  uint32_t strips = (t.height + t.rowsPerStrip - 1) / t.rowsPerStrip;
  if (!offsets.covers(strips)) return kBadData;

  const size_t rowBytes = size_t(RowBytes(info.width));
  const bool packBits = t.compression == kCompressionPackBits;
  for (int32_t row = 0; row < info.height; ++row) {
    if (uint32_t(row) % t.rowsPerStrip == 0) {
      uint64_t offset;
      if (!offsets.next(offset) || !in.seek(offset)) return kBadData;
    }
    uint8_t* dst = bits + size_t(row) * size_t(info.stride);
    bool ok = packBits ? DecodePackBitsRow(in, dst, rowBytes) : in.read(dst, rowBytes);
    if (!ok) return kBadData;
    if (t.invert) CopyInverted(dst, dst, rowBytes);
    if (rowBytes & 1) dst[rowBytes] = 0xFF;
    ReportRowProgress(row, info.height);
  }
  return kOk;
}

}  // namespace

int16_t ReadTiff(const std::string& path, HGLOBAL pageImage, const ImageInfo& info) {
  LongOperation progress(kOpenFormText);
  File file;
  if (!file.openForRead(path)) return kCannotOpen;
  TiffDirectory dir;
  if (!ReadTiffDirectory(file, dir)) return kBadData;
  TiffLayout layout;
  if (int16_t code = Describe(dir, layout)) return code;
  if (!layout.offsets || !Matches(layout, pageImage, info)) return kBadData;
  LockedBlock bits(pageImage);
  if (!bits) return kBadData;
  return ReadRows(file, layout, bits.data(), info);
}

}  // namespace tessaly
