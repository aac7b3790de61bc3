#include "document/bmp_reader.h"

#include <algorithm>
#include <cstdlib>

#include "document/bmp_header.h"
#include "document/locked_block.h"
#include "document/page_geometry.h"
#include "document/row_bits.h"
#include "document/row_progress.h"
#include "platform/base/file_io.h"

namespace tessaly {
namespace {

constexpr size_t kPaletteEntries = 2;

struct BmpLayout {
  uint64_t firstRow = 0;  // file offset of the first stored row
  uint64_t rowBytes = 0;  // stored row length
  bool topDown = false;
  bool invert = false;
};

bool Matches(const BmpHeaders& h, HGLOBAL page, const ImageInfo& info) {
  return h.biWidth == info.width && std::llabs(int64_t(h.biHeight)) == info.height &&
         info.stride == MonochromeStride(info.width) && PageBlockHolds(page, info);
}

// Where the rows lie; false when neither bfSize nor bfOffBits places them
// after the palette.
bool LocateRows(const BmpHeaders& h, uint64_t fileSize, const ImageInfo& info, BmpLayout& layout) {
  layout.rowBytes = BmpFileRowBytes(info.width);
  layout.topDown = h.biHeight < 0;
  uint64_t rows = layout.rowBytes * uint64_t(info.height);
  uint64_t paletteEnd = BmpPaletteOffset(h) + kPaletteEntries * BmpPaletteEntryBytes(h);
  const bool sizePlacesRows = uint64_t(h.bfSize) >= paletteEnd + rows && h.bfSize <= fileSize;
  const bool offsetPlacesRows = h.bfOffBits >= paletteEnd;
  if (!sizePlacesRows && !offsetPlacesRows) return false;
  layout.firstRow = sizePlacesRows ? h.bfSize - rows : h.bfOffBits;
  if (sizePlacesRows && h.bfOffBits != layout.firstRow && offsetPlacesRows && h.bfOffBits + rows <= fileSize)
    layout.firstRow = h.bfOffBits;
  return true;
}

// Reads the rows a buffer-full at a time, top image row first. Stored bytes
// past the end of the file are paper.
LoadResult ReadRows(const std::string& path, File& file, const BmpLayout& layout, uint8_t* bits,
                    const ImageInfo& info) {
  ScratchBlock buffer{kBmpReadBuffer};
  if (!buffer) return LoadResult{kNoMemory};
  const uint8_t storedPaper = layout.invert ? 0x00 : 0xFF;
  bool cut = false;
  const int32_t height = info.height;
  const size_t stride = size_t(info.stride), rowBytes = size_t(layout.rowBytes);
  const int32_t perWindow = int32_t(kBmpReadBuffer / rowBytes);
  RowProgress progress(height);
  for (int32_t row = 0; row < height; row += perWindow) {
    int32_t count = std::min(perWindow, height - row);
    // Stored rows [first, first + count) hold these image rows.
    int32_t first = layout.topDown ? row : height - row - count;
    size_t bytes = size_t(count) * rowBytes;
    size_t got = file.seek(layout.firstRow + uint64_t(first) * rowBytes) ? file.read(buffer.data(), bytes) : 0;
    if (got < bytes) {
      FillBytes(buffer.data() + got, storedPaper, bytes - got);
      cut = true;
    }
    for (int32_t i = 0; i < count; ++i) {
      int32_t stored = layout.topDown ? i : count - 1 - i;
      CopyRow(bits + size_t(row + i) * stride, buffer.data() + size_t(stored) * rowBytes, stride, layout.invert);
      progress.rowDone(row + i);
    }
  }
  return cut ? LoadResult{kLoadOk, {}, path} : LoadResult{};
}

}  // namespace

LoadResult ReadBmp(const std::string& path, HGLOBAL pageImage, const ImageInfo& info) {
  LongOperation operation(kOpenFormText);
  File file;
  if (!file.openForRead(path)) return LoadResult{kCannotOpen};
  uint8_t headerBytes[kBmpHeadersSize];
  BmpHeaders headers;
  size_t got = file.read(headerBytes, sizeof headerBytes);
  if (!DecodeBmpHeaders(std::span<const uint8_t>(headerBytes, got), headers) || !Matches(headers, pageImage, info))
    return LoadResult{kReadError};
  uint8_t palette[3];  // colour 0: blue, green, red
  if (!file.seek(BmpPaletteOffset(headers)) || file.read(palette, sizeof palette) != sizeof palette)
    return LoadResult{kReadError};
  BmpLayout layout;
  layout.invert = palette[0] || palette[1] || palette[2];  // colour 0 is not black
  int64_t size = file.size();
  if (size < 0 || !LocateRows(headers, uint64_t(size), info, layout)) return LoadResult{kReadError};
  LockedBlock bits(pageImage);
  if (!bits) return LoadResult{kReadError};
  return ReadRows(path, file, layout, bits.data(), info);
}

}  // namespace tessaly
