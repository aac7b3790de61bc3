#include "document/pcx_writer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "document/form_document.h"
#include "document/locked_block.h"
#include "document/page_geometry.h"
#include "document/pcx_header.h"
#include "document/process_globals.h"
#include "platform/base/file_io.h"
#include "platform/base/long_operation.h"
#include "platform/base/show_message.h"
#include "resources/string_ids.h"

namespace tessaly {
namespace {

// The word scans find the first differing byte of a word loaded from memory
// by its lowest set bit: byte k of the row must be bits 8k..8k+7.
static_assert(std::endian::native == std::endian::little, "the word scans need a little-endian host");

constexpr uint8_t kRunMark = 0xC0;
constexpr size_t kLongestPiece = 63;

// The end of the run of bytes equal to *p: 32 bytes a step where SSE2 is
// there (every x86-64), then a machine word, then a byte at a time.
const uint8_t* RunEnd(const uint8_t* p, const uint8_t* end) {
  const uint8_t value = *p;
  const uint8_t* q = p + 1;
#if defined(__SSE2__)
  const __m128i pattern = _mm_set1_epi8(char(value));
  while (end - q >= 32) {
    __m128i low = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), pattern);
    __m128i high = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16)), pattern);
    uint32_t same = uint32_t(_mm_movemask_epi8(low)) | (uint32_t(_mm_movemask_epi8(high)) << 16);
    if (same != 0xFFFFFFFFu) return q + std::countr_zero(~same);
    q += 32;
  }
#endif
  const uint64_t pattern8 = 0x0101010101010101ULL * value;
  while (end - q >= 8) {
    uint64_t word;
    std::memcpy(&word, q, 8);
    if (uint64_t differ = word ^ pattern8) return q + std::countr_zero(differ) / 8;
    q += 8;
  }
  while (q < end && *q == value) ++q;
  return q;
}

PcxHeader HeaderFor(const ImageInfo& info) {
  PcxHeader h;
  h.version = 2;
  h.encoding = 1;
  h.bitsPerPixel = 1;
  h.xmax = uint16_t(info.width - 1);
  h.ymax = uint16_t(info.height - 1);
  h.hdpi = uint16_t(Doc().xDpi);
  h.vdpi = uint16_t(Doc().yDpi);
  h.planes = 1;
  h.bytesPerLine = uint16_t(info.stride);
  h.paletteInfo = 1;
  h.screenWidth = uint16_t(Process().displayWidth);
  h.screenHeight = uint16_t(Process().displayHeight);
  return h;
}

class PcxFileWriter {
public:
  PcxFileWriter(File& file, uint8_t* buffer, size_t capacity) : file_(file), buffer_(buffer), capacity_(capacity) {}

  uint8_t* space() { return buffer_ + used_; }
  size_t room() const { return capacity_ - used_; }
  void commit(size_t n) { used_ += n; }
  bool flush() {
    bool ok = file_.write(buffer_, used_) == used_;
    used_ = 0;
    return ok;
  }

private:
  File& file_;
  uint8_t* buffer_;
  size_t capacity_;
  size_t used_ = 0;
};

bool WriteRows(PcxFileWriter& out, const uint8_t* bits, const ImageInfo& info) {
  const size_t stride = size_t(info.stride), worstRow = 2 * stride;
  const int32_t rowsPerChunk = std::max<int32_t>(1, int32_t(kPcxWriteBuffer / stride));
  const int32_t fullChunks = info.height / rowsPerChunk;
  int32_t chunk = 0;
  for (int32_t row = 0; row < info.height; ++row) {
    if (out.room() < worstRow && !out.flush()) return false;
    out.commit(EncodePcxRow(bits + size_t(row) * stride, info.stride, out.space()));
    bool chunkEnds = (row + 1) % rowsPerChunk == 0 || row + 1 == info.height;
    if (!chunkEnds) continue;
    if (!out.flush()) return false;
    ++chunk;
    ShowProgress(fullChunks ? std::min(100, chunk * 100 / fullChunks) : 100);
  }
  return true;
}

bool Fail(uint16_t id, const char* insert, uint16_t style) {
  ShowMessage(id, insert, style);
  return false;
}

// Header and rows through one output buffer; shows its own message.
bool WriteFile(File& file, const uint8_t* bits, const ImageInfo& info) {
  const size_t capacity = std::max<size_t>(kPcxWriteBuffer, 2 * size_t(info.stride));
  ScratchBlock buffer{uint32_t(capacity)};
  if (!buffer) return Fail(kStringNotEnoughMemory, nullptr, MB_ICONSTOP);
  PcxFileWriter out(file, buffer.data(), capacity);
  EncodePcxHeader(HeaderFor(info), std::span<uint8_t>(out.space(), kPcxHeaderSize));
  out.commit(kPcxHeaderSize);
  if (!WriteRows(out, bits, info)) return Fail(kStringDiskError, nullptr, MB_ICONSTOP);
  return true;
}

}  // namespace

size_t EncodePcxRow(const uint8_t* row, int32_t stride, uint8_t* out) {
  if (stride <= 0) return 0;
  assert(row && out);
  uint8_t* o = out;
  const uint8_t* end = row + stride;
  for (const uint8_t* p = row; p < end;) {
    const uint8_t* q = RunEnd(p, end);
    const uint8_t value = *p;
    size_t length = size_t(q - p);
    for (; length >= kLongestPiece; length -= kLongestPiece) {
      *o++ = uint8_t(kRunMark + kLongestPiece);
      *o++ = value;
    }
    if (length == 1 && value < kRunMark) {
      *o++ = value;
    } else if (length > 0) {
      *o++ = uint8_t(kRunMark + length);
      *o++ = value;
    }
    p = q;
  }
  return size_t(o - out);
}

bool WritePageImageFile(const std::string& path) {
  const FormDocument& doc = Doc();
  const ImageInfo info = doc.imageInfo;
  if (!PageBlockHolds(doc.pageImage, info)) return Fail(kStringCannotOpenFile, path.c_str(), MB_ICONEXCLAMATION);
  LockedBlock bits(doc.pageImage);
  File file;
  if (!bits || !file.create(path)) return Fail(kStringCannotOpenFile, path.c_str(), MB_ICONEXCLAMATION);

  bool written = WriteFile(file, bits.data(), info);
  file.close();
  if (!written) RemoveFile(path);
  return written;
}

}  // namespace tessaly
