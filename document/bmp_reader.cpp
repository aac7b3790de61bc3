#include "document/bmp_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "document/bmp_header.h"
#include "document/locked_block.h"
#include "document/page_geometry.h"
#include "platform/base/row_bits.h"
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

// Rows are read straight into the page, as many as one read takes, where
// they lie in the page's rows of this read and the ones below: a bottom-up
// file holds them last row first, so they are then swapped into image order
// (and inverted where needed), and stored rows longer than a page row are
// moved up to their row starts. No buffer, and few reads. Rows too close to
// the end of the page for that go through the read buffer.
constexpr size_t kInPlaceReadBytes = size_t(128) << 10;

// Rows a and b of n bytes exchanged, each byte XORed with `flip`.
void SwapRows(uint8_t* a, uint8_t* b, size_t n, uint8_t flip) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i flips16 = _mm_set1_epi8(char(flip));
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)), flips16);
    const __m128i y = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)), flips16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(a + i), y);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b + i), x);
  }
#endif
  const uint64_t flips = 0x0101010101010101ULL * flip;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    x ^= flips;
    y ^= flips;
    std::memcpy(a + i, &y, 8);
    std::memcpy(b + i, &x, 8);
  }
  for (; i < n; ++i) {
    const uint8_t x = a[i] ^ flip, y = b[i] ^ flip;
    a[i] = y;
    b[i] = x;
  }
}

// `count` stored rows of `rowBytes` at `rows`, in file order, made image
// rows `stride` bytes apart.
void PlaceRows(uint8_t* rows, int32_t count, size_t rowBytes, size_t stride, const BmpLayout& layout) {
  const uint8_t flip = layout.invert ? 0xFF : 0x00;
  if (layout.topDown) {
    if (flip) CopyInverted(rows, rows, size_t(count) * rowBytes);
  } else {
    for (int32_t i = 0, j = count - 1; i < j; ++i, --j)
      SwapRows(rows + size_t(i) * rowBytes, rows + size_t(j) * rowBytes, rowBytes, flip);
    if (flip && (count & 1)) CopyInverted(rows + size_t(count / 2) * rowBytes, rows + size_t(count / 2) * rowBytes, rowBytes);
  }
  if (rowBytes != stride)
    for (int32_t i = 1; i < count; ++i) std::memmove(rows + size_t(i) * stride, rows + size_t(i) * rowBytes, stride);
}

// n stored bytes from `offset` to `out`; those past the end of the file are
// paper as stored. False when the file ended there.
bool ReadStored(File& file, const BmpLayout& layout, uint64_t offset, uint8_t* out, size_t n) {
  const size_t got = file.readAt(offset, out, n);
  if (got == n) return true;
  FillBytes(out + got, layout.invert ? 0x00 : 0xFF, n - got);
  return false;
}

// Image rows [row, height) a buffer-full at a time; false when there is no
// buffer. `cut` is set when the file ends before them.
bool ReadRowsBuffered(File& file, const BmpLayout& layout, uint8_t* bits, const ImageInfo& info, int32_t row,
                      RowProgress& progress, bool& cut) {
  ScratchBlock buffer{kBmpReadBuffer};
  if (!buffer) return false;
  const int32_t height = info.height;
  const size_t stride = size_t(info.stride), rowBytes = size_t(layout.rowBytes);
  const int32_t perWindow = int32_t(kBmpReadBuffer / rowBytes);
  for (; row < height; row += perWindow) {
    int32_t count = std::min(perWindow, height - row);
    // Stored rows [first, first + count) hold these image rows.
    int32_t first = layout.topDown ? row : height - row - count;
    size_t bytes = size_t(count) * rowBytes;
    if (!ReadStored(file, layout, layout.firstRow + uint64_t(first) * rowBytes, buffer.data(), bytes)) cut = true;
    for (int32_t i = 0; i < count; ++i) {
      int32_t stored = layout.topDown ? i : count - 1 - i;
      CopyRow(bits + size_t(row + i) * stride, buffer.data() + size_t(stored) * rowBytes, stride, layout.invert);
      progress.rowDone(row + i);
    }
  }
  return true;
}

// Reads the rows, top image row first. Stored bytes past the end of the
// file are paper.
LoadResult ReadRows(const std::string& path, File& file, const BmpLayout& layout, uint8_t* bits,
                    const ImageInfo& info) {
  const int32_t height = info.height;
  const size_t stride = size_t(info.stride), rowBytes = size_t(layout.rowBytes);
  const size_t pageBytes = stride * size_t(height);
  const int32_t perRead = int32_t(std::max<size_t>(1, kInPlaceReadBytes / rowBytes));
  RowProgress progress(height);
  bool cut = false;
  int32_t row = 0;
  while (row < height) {
    const size_t room = pageBytes - size_t(row) * stride;
    const int32_t count = int32_t(std::min<size_t>(size_t(std::min(perRead, height - row)), room / rowBytes));
    if (count == 0) break;
    // Stored rows [first, first + count) hold these image rows.
    const int32_t first = layout.topDown ? row : height - row - count;
    uint8_t* dst = bits + size_t(row) * stride;
    if (!ReadStored(file, layout, layout.firstRow + uint64_t(first) * rowBytes, dst, size_t(count) * rowBytes))
      cut = true;
    PlaceRows(dst, count, rowBytes, stride, layout);
    for (int32_t i = 0; i < count; ++i) progress.rowDone(row + i);
    row += count;
  }
  if (row < height && !ReadRowsBuffered(file, layout, bits, info, row, progress, cut)) return LoadResult{kNoMemory};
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
