#include "document/tiff_reader.h"

#include <algorithm>
#include <cstring>

#include "document/block_reader.h"
#include "document/locked_block.h"
#include "document/packbits.h"
#include "document/page_geometry.h"
#include "platform/base/row_bits.h"
#include "document/row_progress.h"
#include "document/tiff_directory.h"
#include "platform/base/byte_io.h"
#include "platform/base/file_io.h"

namespace tessaly {
namespace {

constexpr int16_t kOk = kLoadOk;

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
    case kCompressionLzw: return kLzwCompression;
    case kCompressionGroup3: return kGroup3Compression;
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
        if ((e.value & 0xFF) > 1) return kPlanarImage;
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
    if (file_.readAt(at, table_, size_t(wanted) * size) != size_t(wanted) * size) return false;
    held_ = wanted;
    return true;
  }

  File& file_;
  const TiffEntry& entry_;
  uint8_t table_[4096];
  uint32_t index_ = 0;
  uint32_t first_ = 0;
  uint32_t held_ = 0;
};

bool Matches(const TiffLayout& t, HGLOBAL page, const ImageInfo& info) {
  return t.width == uint32_t(info.width) && t.height == uint32_t(info.height) &&
         info.stride == MonochromeStride(info.width) && PageBlockHolds(page, info);
}

// Uncompressed rows go straight from the file into the page: as many rows
// as lie back to back in the file (strips usually follow each other) are
// read at once, packed at the start of their page rows, then moved out to
// their row starts in place, last row first.
class DirectRows {
public:
  DirectRows(File& file, uint8_t* bits, const TiffLayout& t, const ImageInfo& info)
      : file_(file), bits_(bits), invert_(t.invert), info_(info) {}

  // Rows [first, first + count) are stored from `offset` on.
  bool add(uint64_t offset, int32_t first, int32_t count) {
    if (count_ && offset == offset_ + uint64_t(count_) * rowBytes_ && first == first_ + count_) {
      count_ += count;
      return true;
    }
    if (!flush()) return false;
    offset_ = offset;
    first_ = first;
    count_ = count;
    return true;
  }

  bool flush() {
    const int32_t perRead = int32_t(std::max<size_t>(1, kReadBytes / rowBytes_));
    for (int32_t done = 0; done < count_;) {
      int32_t rows = std::min(count_ - done, perRead);
      uint8_t* dst = bits_ + size_t(first_ + done) * stride_;
      size_t bytes = size_t(rows) * rowBytes_;
      size_t got = file_.readAt(offset_ + uint64_t(done) * rowBytes_, dst, bytes);
      if (got < bytes) {  // the file ends here: the rest is paper as stored
        FillBytes(dst + got, invert_ ? 0x00 : 0xFF, bytes - got);
        cut_ = true;
      }
      place(dst, first_ + done, rows);
      done += rows;
    }
    count_ = 0;
    return true;
  }

  // Some of the rows were not in the file (they are paper).
  bool cut() const { return cut_; }

private:
  // Bytes read per call: the rows go to their own place in the page image,
  // so large reads cost no memory and make the calls few.
  static constexpr size_t kReadBytes = size_t(1) << 20;

  void place(uint8_t* dst, int32_t first, int32_t rows) {
    // Last row first, so that no row is written over before it has moved.
    for (int32_t i = rows - 1; i >= 0; --i) {
      uint8_t* row = dst + size_t(i) * stride_;
      if (stride_ != rowBytes_ && i > 0) std::memmove(row, dst + size_t(i) * rowBytes_, rowBytes_);
      if (invert_) CopyInverted(row, row, rowBytes_);
      if (rowBytes_ & 1) row[rowBytes_] = 0xFF;
    }
    for (int32_t i = 0; i < rows; ++i) progress_.rowDone(first + i);
  }

  File& file_;
  uint8_t* bits_;
  bool invert_;
  const ImageInfo& info_;
  const size_t rowBytes_ = size_t(RowBytes(info_.width));
  const size_t stride_ = size_t(info_.stride);
  RowProgress progress_{info_.height};
  bool cut_ = false;  // a read came up short
  uint64_t offset_ = 0;
  int32_t first_ = 0;
  int32_t count_ = 0;
};

// Reads the rows the file holds; the rest are paper. False when the file
// ended early.
bool ReadUncompressed(File& file, const TiffLayout& t, StripOffsets& offsets, uint8_t* bits,
                         const ImageInfo& info) {
  DirectRows rows(file, bits, t, info);
  int32_t row = 0;
  for (; row < info.height; row += int32_t(t.rowsPerStrip)) {
    uint64_t offset;
    int32_t count = std::min(int32_t(t.rowsPerStrip), info.height - row);
    if (!offsets.next(offset)) break;  // the offset table lies past the end
    rows.add(offset, row, count);
  }
  rows.flush();
  FillPaperRows(bits, info, row);
  return !rows.cut() && row >= info.height;
}

// PackBits rows are decoded one by one from the read buffer. A row's codes
// depend on nothing before them, so a row whose codes follow the codes of
// the row before in the file and repeat them is that row again: copied.
// Returns the rows before the one where the file ends (all of them when it
// does not); -1 when there is no read buffer.
int32_t ReadPackBits(File& file, const TiffLayout& t, StripOffsets& offsets, uint8_t* bits, const ImageInfo& info) {
  ScratchBlock buffer{kTiffReadBuffer};
  if (!buffer) return -1;
  BlockReader in(file, buffer.data(), kTiffReadBuffer);
  const size_t rowBytes = size_t(RowBytes(info.width)), stride = size_t(info.stride);
  uint8_t* const end = bits + stride * size_t(info.height);
  uint64_t lastEnd = 0;  // where the codes of the row before ended
  size_t lastCodes = 0;  // their bytes, 0 for none
  RowProgress progress(info.height);
  for (int32_t row = 0; row < info.height; ++row) {
    if (uint32_t(row) % t.rowsPerStrip == 0) {
      uint64_t offset;
      if (!offsets.next(offset) || !in.seek(offset)) return row;
    }
    uint8_t* dst = bits + size_t(row) * stride;
    const uint64_t start = in.offset();
    if (lastCodes && start == lastEnd && in.repeatsLast(lastCodes)) {
      std::memcpy(dst, dst - stride, stride);
      in.advance(lastCodes);
    } else {
      if (!DecodePackBitsRow(in, dst, rowBytes, size_t(end - dst) - rowBytes)) return row;
      if (t.invert) CopyInverted(dst, dst, rowBytes);
      if (rowBytes & 1) dst[rowBytes] = 0xFF;
      lastCodes = size_t(in.offset() - start);
    }
    lastEnd = in.offset();
    progress.rowDone(row);
  }
  return info.height;
}

LoadResult ReadRows(const std::string& path, File& file, const TiffLayout& t, uint8_t* bits, const ImageInfo& info) {
  StripOffsets offsets(file, *t.offsets);
  uint32_t strips = (t.height + t.rowsPerStrip - 1) / t.rowsPerStrip;
  if (!offsets.covers(strips)) return LoadResult{kReadError};
  bool complete = true;
  if (t.compression == kCompressionPackBits) {
    const int32_t whole = ReadPackBits(file, t, offsets, bits, info);
    if (whole < 0) return LoadResult{kNoMemory};
    FillPaperRows(bits, info, whole);
    complete = whole == info.height;
  } else {
    complete = ReadUncompressed(file, t, offsets, bits, info);
  }
  return complete ? LoadResult{} : LoadResult{kLoadOk, {}, path};
}

}  // namespace

LoadResult ReadTiff(const std::string& path, HGLOBAL pageImage, const ImageInfo& info) {
  LongOperation operation(kOpenFormText);
  File file;
  if (!file.openForRead(path)) return LoadResult{kCannotOpen};
  TiffDirectory dir;
  if (!ReadTiffDirectory(file, dir)) return LoadResult{kReadError};
  TiffLayout layout;
  if (int16_t code = Describe(dir, layout)) return LoadResult{code};
  if (!layout.offsets || !Matches(layout, pageImage, info)) return LoadResult{kReadError};
  LockedBlock bits(pageImage);
  if (!bits) return LoadResult{kReadError};
  return ReadRows(path, file, layout, bits.data(), info);
}

}  // namespace tessaly
