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

namespace tessaly {
namespace {

constexpr uint8_t kRunMark = 0xC0;
constexpr size_t kLongestPiece = 63;

// Bit k set when byte `from` + k of the row starts a run (differs from the
// byte before it), for the `count` (<= 64) bytes from `from` >= 1 on. Reads
// only bytes [from - 1, from + count) of the row.
inline uint64_t RunStartBits(const uint8_t* row, size_t from, size_t count) {
  uint64_t starts = 0;
  size_t k = 0;
#if defined(__SSE2__)
  for (; k + 16 <= count; k += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + from + k));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + from + k - 1));
    const uint32_t same = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(here, before)));
    starts |= uint64_t(~same & 0xFFFFu) << k;
  }
  if (k < count && from + count >= 17) {
    // The last bytes through 16 that end where they do, overlapping those done.
    const size_t last = count - 16;
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + from + last));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + from + last - 1));
    const uint32_t same = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(here, before)));
    starts |= (uint64_t(~same & 0xFFFFu) >> (k - last)) << k;
    k = count;
  }
#endif
  for (; k < count; ++k) starts |= uint64_t(row[from + k] != row[from + k - 1]) << k;
  return starts;
}

// A run of `length` (>= 1) bytes `value` cut into pieces of at most 63: a
// piece of one byte below 0xC0 is the byte itself, every other piece the
// count mark and the byte. Writes one byte past a single byte's output,
// which stays inside the row's 2 x stride bytes of room.
inline uint8_t* PutRun(uint8_t* out, uint8_t value, size_t length) {
  if (length >= kLongestPiece) [[unlikely]] {
    do {
      out[0] = uint8_t(kRunMark + kLongestPiece);
      out[1] = value;
      out += 2;
      length -= kLongestPiece;
    } while (length >= kLongestPiece);
    if (length == 0) return out;
  }
  const bool single = length == 1 && value < kRunMark;
  out[0] = single ? value : uint8_t(kRunMark + length);
  out[1] = value;
  return out + 2 - single;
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

// A row equal to the row before gets the same codes: copied from where they
// lie in the buffer (if it has not been written out since).
bool WriteRows(PcxFileWriter& out, const uint8_t* bits, const ImageInfo& info) {
  const size_t stride = size_t(info.stride), worstRow = 2 * stride;
  const int32_t rowsPerChunk = std::max<int32_t>(1, int32_t(kPcxWriteBuffer / stride));
  const int32_t fullChunks = info.height / rowsPerChunk;
  int32_t chunk = 0;
  const uint8_t* lastCodes = nullptr;  // the codes of the row before, while buffered
  size_t lastLength = 0;
  for (int32_t row = 0; row < info.height; ++row) {
    if (out.room() < worstRow) {
      if (!out.flush()) return false;
      lastCodes = nullptr;
    }
    const uint8_t* pixels = bits + size_t(row) * stride;
    uint8_t* codes = out.space();
    size_t length;
    if (lastCodes && std::memcmp(pixels, pixels - stride, stride) == 0) {
      std::memcpy(codes, lastCodes, lastLength);
      length = lastLength;
    } else {
      length = EncodePcxRow(pixels, info.stride, codes);
    }
    out.commit(length);
    lastCodes = codes;
    lastLength = length;
    bool chunkEnds = (row + 1) % rowsPerChunk == 0 || row + 1 == info.height;
    if (!chunkEnds) continue;
    if (!out.flush()) return false;
    lastCodes = nullptr;
    ++chunk;
    ShowProgress(fullChunks ? std::min(100, chunk * 100 / fullChunks) : 100);
  }
  return true;
}

// Header and rows through one output buffer.
SaveResult WriteFile(File& file, const uint8_t* bits, const ImageInfo& info) {
  const size_t capacity = std::max<size_t>(kPcxWriteBuffer, 2 * size_t(info.stride));
  ScratchBlock buffer{uint32_t(capacity)};
  if (!buffer) return SaveNoMemory();
  PcxFileWriter out(file, buffer.data(), capacity);
  EncodePcxHeader(HeaderFor(info), std::span<uint8_t>(out.space(), kPcxHeaderSize));
  out.commit(kPcxHeaderSize);
  if (!WriteRows(out, bits, info)) return SaveDiskError();
  return SaveResult{};
}

}  // namespace

// The runs are found from bits that mark where each one starts, 64 bytes of
// the row at a time, so the loop does not test the bytes one by one.
size_t EncodePcxRow(const uint8_t* row, int32_t stride, uint8_t* out) {
  if (stride <= 0) return 0;
  assert(row && out);
  const size_t n = size_t(stride);
  uint8_t* o = out;
  size_t runStart = 0;
  for (size_t from = 1; from < n; from += 64) {
    for (uint64_t starts = RunStartBits(row, from, std::min<size_t>(64, n - from)); starts; starts &= starts - 1) {
      const size_t next = from + size_t(std::countr_zero(starts));
      o = PutRun(o, row[runStart], next - runStart);
      runStart = next;
    }
  }
  o = PutRun(o, row[runStart], n - runStart);
  return size_t(o - out);
}

SaveResult WritePageImageFile(const std::string& path) {
  const FormDocument& doc = Doc();
  const ImageInfo info = doc.imageInfo;
  if (!PageBlockHolds(doc.pageImage, info)) return SaveCannotCreate(path);
  LockedBlock bits(doc.pageImage);
  File file;
  if (!bits || !file.create(path)) return SaveCannotCreate(path);

  SaveResult written = WriteFile(file, bits.data(), info);
  file.close();
  if (!written) RemoveFile(path);
  return written;
}

}  // namespace tessaly
