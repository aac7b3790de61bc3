#include "document/pcx_reader.h"

#include <cstring>

#include "document/block_reader.h"
#include "document/locked_block.h"
#include "document/page_geometry.h"
#include "document/pcx_header.h"
#include "document/pcx_run_decoder.h"
#include "document/row_progress.h"
#include "platform/base/file_io.h"

namespace tessaly {
namespace {

bool Matches(const PcxHeader& h, HGLOBAL page, const ImageInfo& info) {
  return PcxWidth(h) == info.width && PcxHeight(h) == info.height && PcxStride(h) == info.stride &&
         PageBlockHolds(page, info);
}

// Rows with no pad between them: the stream decoded straight through the
// page. A row whose codes begin on a row edge and repeat the codes of the
// row before, which began and ended on row edges, is that row again: copied
// (white paper and the rows crossing a box are mostly such rows). Returns
// the rows made whole: all of them, or those before the row where the file
// ends.
int32_t ReadStream(BlockReader& in, uint8_t* page, const ImageInfo& info) {
  const size_t bpl = size_t(info.stride);
  uint8_t* const end = page + bpl * size_t(info.height);
  uint8_t* next = page;  // where the stream continues
  size_t lastCodes = 0;  // the last row's code bytes when it was a whole row of its own, else 0
  PcxRunDecoder decoder;
  RowProgress progress(info.height);
  for (int32_t row = 0; row < info.height; ++row) {
    uint8_t* const rowStart = page + size_t(row) * bpl;
    const bool onEdge = next == rowStart && decoder.idle();
    if (onEdge && lastCodes && in.repeatsLast(lastCodes)) {
      std::memcpy(rowStart, rowStart - bpl, bpl);
      in.advance(lastCodes);
      next += bpl;
    } else if (next < rowStart + bpl) {
      const uint64_t before = in.offset();
      size_t made;
      if (!decoder.decode(in, next, end, size_t(rowStart + bpl - next), made)) return row;
      next += made;
      const bool wholeRow = onEdge && next == rowStart + bpl && decoder.idle();
      lastCodes = wholeRow ? size_t(in.offset() - before) : 0;
    } else {
      lastCodes = 0;  // made by a run from the rows before
    }
    progress.rowDone(row);
  }
  return info.height;
}

// An odd bytes-per-line: each row's bytes, then one pad byte of 0xFF.
int32_t ReadPaddedRows(BlockReader& in, uint8_t* page, const ImageInfo& info, size_t bpl) {
  const size_t stride = size_t(info.stride);
  PcxRunDecoder decoder;
  RowProgress progress(info.height);
  for (int32_t row = 0; row < info.height; ++row) {
    uint8_t* const dst = page + size_t(row) * stride;
    size_t made;
    if (!decoder.decode(in, dst, dst + bpl, bpl, made)) return row;
    std::memset(dst + bpl, 0xFF, stride - bpl);
    progress.rowDone(row);
  }
  return info.height;
}

}  // namespace

LoadResult ReadPcx(const std::string& path, HGLOBAL pageImage, const ImageInfo& info) {
  LongOperation operation(kOpenFormText);
  File file;
  if (!file.openForRead(path)) return LoadResult{kCannotOpen};
  uint8_t headerBytes[kPcxHeaderSize];
  PcxHeader header;
  if (file.read(headerBytes, sizeof headerBytes) != sizeof headerBytes || !DecodePcxHeader(headerBytes, header) ||
      !Matches(header, pageImage, info))
    return LoadResult{kReadError};
  ScratchBlock buffer{kPcxReadBuffer};
  if (!buffer) return LoadResult{kNoMemory};
  LockedBlock bits(pageImage);
  if (!bits) return LoadResult{kReadError};

  BlockReader in(file, buffer.data(), kPcxReadBuffer);
  if (!in.seek(kPcxHeaderSize)) return LoadResult{kReadError};
  const size_t bpl = header.bytesPerLine;
  const int32_t whole = size_t(info.stride) == bpl ? ReadStream(in, bits.data(), info)
                                                   : ReadPaddedRows(in, bits.data(), info, bpl);
  if (whole == info.height) return LoadResult{};
  FillPaperRows(bits.data(), info, whole);  // the file ends in this row
  return LoadResult{kLoadOk, {}, path};
}

}  // namespace tessaly
