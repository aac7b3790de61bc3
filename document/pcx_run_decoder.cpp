#include "document/pcx_run_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/row_bits.h"

namespace tessaly {
namespace {

// FillLongRun reads four codes as one word loaded from memory: byte k of it
// must be bits 8k..8k+7.
static_assert(std::endian::native == std::endian::little, "the word scans need a little-endian host");

constexpr uint8_t kRunMark = 0xC0;
// Every piece is stored as whole 16-byte blocks, up to 64 bytes for the
// longest piece (63): the fast paths run while that much output remains.
constexpr size_t kStoreRoom = 64;
// Input is taken 64 bytes at a time, plus the value of a run marked in the
// last of them and the next code (to see whether it repeats the piece);
// those 64 bytes give at most 32 pieces of 63 bytes.
constexpr size_t kBlockBytes = 64;
constexpr size_t kBlockInput = kBlockBytes + 3;
constexpr size_t kBlockRoom = 32 * 63 + kStoreRoom;
// Pieces up to this long (most of them on a page with text or speckle) are
// stored as 16 bytes, longer ones as 32 or 64.
constexpr size_t kShortRun = 16;
constexpr uint8_t kLongMark = kRunMark + kShortRun + 1;

// The bytes a code gives, when it is a code: a literal 1, a run mark its count.
constexpr std::array<uint8_t, 256> MakePieceLengths() {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = uint8_t(c < kRunMark ? 1 : c - kRunMark);
  return t;
}
constexpr std::array<uint8_t, 256> kPieceLength = MakePieceLengths();

// Sixteen copies of every byte value: the stores of a run load them.
struct RunPatterns {
  alignas(16) uint8_t bytes[256][16];
};
constexpr RunPatterns MakeRunPatterns() {
  RunPatterns t{};
  for (int v = 0; v < 256; ++v)
    for (int k = 0; k < 16; ++k) t.bytes[v][k] = uint8_t(v);
  return t;
}
constexpr RunPatterns kRunPatterns = MakeRunPatterns();

// `count` (0..63) bytes of `value` at `out`, as 32 or 64 bytes: the bytes
// past `count` are written over by the pieces that follow.
inline void StoreRun(uint8_t* out, uint8_t value, size_t count) {
#if defined(__SSE2__)
  const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(kRunPatterns.bytes[value]));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), v);
  if (count > 32) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48), v);
  }
#else
  const uint64_t v = 0x0101010101010101ULL * value;
  const size_t words = count > 32 ? 8 : 4;
  for (size_t i = 0; i < words; ++i) std::memcpy(out + 8 * i, &v, 8);
#endif
}

// Up to 16 bytes of `value` at `out`, as 16 bytes.
inline void StoreShortRun(uint8_t* out, uint8_t value) {
#if defined(__SSE2__)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_load_si128(reinterpret_cast<const __m128i*>(kRunPatterns.bytes[value])));
#else
  const uint64_t v = 0x0101010101010101ULL * value;
  std::memcpy(out, &v, 8);
  std::memcpy(out + 8, &v, 8);
#endif
}

// One code at p (a literal is a run of one): 1 for a run mark, else 0.
inline uint32_t IsRun(uint32_t code) { return (code + (0x100 - kRunMark)) >> 8; }

// Bits of 64 bytes from p: `marks` where a byte is a run mark (its two top
// bits set), `longs` where it would be the mark of a piece over 16 bytes.
struct BlockBits {
  uint64_t marks = 0;
  uint64_t longs = 0;
};

inline BlockBits ScanBlock(const uint8_t* p) {
  BlockBits b;
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi8(char(kRunMark));
  const __m128i longFrom = _mm_set1_epi8(char(kLongMark));
  for (int k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i marked = _mm_cmpeq_epi8(_mm_and_si128(bytes, top), top);
    const __m128i longer = _mm_cmpeq_epi8(_mm_max_epu8(bytes, longFrom), bytes);
    b.marks |= uint64_t(uint32_t(_mm_movemask_epi8(marked))) << (16 * k);
    b.longs |= uint64_t(uint32_t(_mm_movemask_epi8(longer))) << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) {
    b.marks |= uint64_t(p[i] >= kRunMark) << i;
    b.longs |= uint64_t(p[i] >= kLongMark) << i;
  }
#endif
  return b;
}

// Which of 64 bytes, the first of them a code, are the values of runs. In a
// stretch of consecutive marks beginning at bit a the codes are at a, a + 2,
// ... and the values at a + 1, a + 3, ... (a value may look like a mark),
// up to the byte after the stretch: the stretch shifted up by one, on the
// bits of the other parity than a. Adding each stretch's first bit to the
// marks carries through the stretches beginning on even bits and clears
// them, which tells the two parities apart without a loop.
inline uint64_t ValueBits(uint64_t marks) {
  constexpr uint64_t kEvenBits = 0x5555555555555555ULL;
  const uint64_t firsts = marks & ~(marks << 1);
  const uint64_t fromOdd = (marks + (firsts & kEvenBits)) & marks;
  const uint64_t fromEven = marks ^ fromOdd;
  return ((fromEven << 1) & ~kEvenBits) | ((fromOdd << 1) & kEvenBits);
}

// A piece of more than 16 bytes at p and the pieces of the same byte right
// after it (white paper is pieces of 63, row after row) as one fill of at
// most `room` bytes; the input consumed, the output made in `made`. The
// pieces are taken four at a time where they can be.
inline size_t FillLongRun(const uint8_t* p, const uint8_t* inEnd, uint8_t* o, size_t room, size_t& made) {
  constexpr uint64_t kMarkBits = 0x00C000C000C000C0ULL, kCountBits = 0x003F003F003F003FULL;
  constexpr uint64_t kValueBytes = 0xFF00FF00FF00FF00ULL, kSumWords = 0x0001000100010001ULL;
  const uint8_t value = p[1];
  const uint64_t values = 0x0100010001000100ULL * value;
  size_t total = size_t(p[0] - kRunMark);
  const uint8_t* q = p + 2;
  while (inEnd - q >= 8) {
    uint64_t pairs;
    std::memcpy(&pairs, q, 8);  // the marks in the even bytes
    if ((pairs & kValueBytes) != values || (pairs & kMarkBits) != kMarkBits) break;
    const size_t four = size_t(((pairs & kCountBits) * kSumWords) >> 48);
    if (total + four > room) break;
    total += four;
    q += 8;
  }
  while (inEnd - q >= 2 && q[0] >= kRunMark && q[1] == value && total + size_t(q[0] - kRunMark) <= room) {
    total += size_t(q[0] - kRunMark);
    q += 2;
  }
  FillBytes(o, value, total);
  made = total;
  return size_t(q - p);
}

// Decodes 64-byte blocks while kBlockInput bytes are buffered from a code
// (p <= inLast) and kBlockRoom bytes of output remain (o <= outLast). The
// codes of a block are found from its bits, so where a code lies does not
// wait for the bytes before it, and no code is tested for its kind: pieces
// up to 16 bytes (literals too) are stored alike, the longer ones found
// from their bits. Stops after the code that reaches `target`. A long piece
// that the same piece follows ends the block: they and the pieces like them
// after are one fill, and a new block begins after them. (The bytes past a
// block are read only as far as kBlockInput.)
inline void DecodeBlocks(const uint8_t*& in, const uint8_t* inEnd, uint8_t*& out, uint8_t* outEnd,
                         const uint8_t* target) {
  const uint8_t* p = in;
  uint8_t* o = out;
  while (size_t(inEnd - p) >= kBlockInput && size_t(outEnd - o) >= kBlockRoom && o < target) {
    const BlockBits bits = ScanBlock(p);
    const uint64_t values = ValueBits(bits.marks);
    uint64_t codes = ~values;
    uint64_t longCodes = codes & bits.longs;
    const uint8_t* next = p + kBlockBytes + ((bits.marks & ~values) >> 63);  // a run marked last takes one more byte
    while (true) {
      // The codes before the next long piece.
      const uint64_t nextLong = longCodes & (0 - longCodes);
      bool reached = false;
      for (uint64_t shortCodes = longCodes ? codes & (nextLong - 1) : codes; shortCodes; shortCodes &= shortCodes - 1) {
        const int i = std::countr_zero(shortCodes);
        const uint32_t code = p[i];
        StoreShortRun(o, p[i + IsRun(code)]);
        o += kPieceLength[code];
        if (o >= target) {
          next = p + i + 1 + IsRun(code);
          reached = true;
          break;
        }
      }
      if (reached || !longCodes) break;
      const int i = std::countr_zero(longCodes);
      if (p[i + 2] == p[i] && p[i + 3] == p[i + 1]) {
        size_t made;
        next = p + i + FillLongRun(p + i, inEnd, o, size_t(outEnd - o), made);
        o += made;
        break;
      }
      StoreRun(o, p[i + 1], kPieceLength[p[i]]);
      o += kPieceLength[p[i]];
      if (o >= target) {
        next = p + i + 2;
        break;
      }
      codes &= ~((nextLong << 1) - 1);  // the codes up to this one are done
      longCodes &= longCodes - 1;
    }
    p = next;
  }
  in = p;
  out = o;
}

// Code after code while both bytes of a code are buffered (p < inLast),
// kStoreRoom bytes of output remain (o <= outLast) and `target` is not reached.
inline void DecodeCodes(const uint8_t*& in, const uint8_t* inLast, uint8_t*& out, const uint8_t* outLast,
                        const uint8_t* target) {
  const uint8_t* p = in;
  uint8_t* o = out;
  while (p < inLast && o <= outLast && o < target) {
    const uint32_t run = IsRun(p[0]);
    const size_t count = kPieceLength[p[0]];
    StoreRun(o, p[run], count);
    o += count;
    p += 1 + run;
  }
  in = p;
  out = o;
}

}  // namespace

bool PcxRunDecoder::decode(BlockReader& in, uint8_t* out, uint8_t* end, size_t want, size_t& made) {
  uint8_t* o = out;
  const uint8_t* const target = out + want;
  if (pending_) {
    const size_t owed = std::min(pending_, size_t(end - o));
    FillBytes(o, value_, owed);
    o += owed;
    pending_ -= owed;
  }
  while (o < target) {
    if (size_t(end - o) >= kBlockRoom && in.ensure(kBlockInput)) {
      const uint8_t* p = in.cursor();
      DecodeBlocks(p, in.cursor() + in.available(), o, end, target);
      in.advance(size_t(p - in.cursor()));
      continue;
    }
    if (!in.fill()) return false;
    if (size_t(end - o) >= kStoreRoom && in.available() >= 2) {
      const uint8_t* p = in.cursor();
      DecodeCodes(p, in.cursor() + in.available() - 1, o, end - kStoreRoom, target);
      in.advance(size_t(p - in.cursor()));
      continue;
    }
    // Near `end` or the end of the file: one code, its run cut at `end`.
    const uint8_t code = in.take();
    if (code < kRunMark) {
      *o++ = code;
      continue;
    }
    const size_t count = code - kRunMark;
    if (!in.fill()) return false;
    value_ = in.take();
    const size_t kept = std::min(count, size_t(end - o));
    FillBytes(o, value_, kept);
    o += kept;
    pending_ = count - kept;
  }
  made = size_t(o - out);
  return true;
}

}  // namespace tessaly
