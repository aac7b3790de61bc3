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
  PcxRunDecoder decoder;
  RowProgress progress(info.height);
  const size_t bpl = header.bytesPerLine, stride = size_t(info.stride);
  for (int32_t row = 0; row < info.height; ++row) {
    uint8_t* dst = bits.data() + size_t(row) * stride;
    if (!decoder.decodeRow(in, dst, bpl)) {
      FillPaperRows(bits.data(), info, row);  // the file ends here
      return LoadResult{kLoadOk, {}, path};
    }
    if (stride > bpl) std::memset(dst + bpl, 0xFF, stride - bpl);
    progress.rowDone(row);
  }
  return LoadResult{};
}

}  // namespace tessaly
