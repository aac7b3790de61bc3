/*
 * Swaps two byte spans end for end while mapping each byte through a table. The chosen kernel
 * decides the path: AVX2 takes 32 bytes from each span per step and leaves the rest to the byte
 * loop, which otherwise does all the work. Flipping a single span reuses the two-span swap on its
 * halves.
 */
#include "tools/span_flip.h"

#include <cassert>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tessaly {
namespace {

void FlipBytes(uint8_t* front, uint8_t* back, size_t n, const uint8_t* table) {
  for (size_t k = 0; k < n; ++k) {
    const uint8_t f = front[k];
    front[k] = table[back[n - 1 - k]];
    back[n - 1 - k] = table[f];
  }
}

#if defined(__x86_64__)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

struct NibbleTables {
  __m256i low;   // entry i: table[i], the low nibble reversed into the high one
  __m256i high;  // entry i: table[i << 4], the high nibble reversed into the low one
};

NibbleTables NibblesOf(const uint8_t* table) {
  alignas(16) uint8_t low[16], high[16];
  for (int i = 0; i < 16; ++i) {
    low[i] = table[i];
    high[i] = table[i << 4];
  }
  // The byte shuffle looks up within each 128-bit lane separately, so both lanes need a copy of
  // the table.
  return NibbleTables{_mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(low))),
                      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(high)))};
}

// The 32 bytes of v in reverse order, each through the table.
__m256i Flip32(__m256i v, const NibbleTables& nibbles) {
  const __m256i lowMask = _mm256_set1_epi8(0x0F);
  // Bit reversal can be split by nibble: for 0x12, table[0x02] is 0x40 and table[0x10] is 0x08,
  // together 0x48. The shift works on 16-bit units, so the mask must drop bits that come in from
  // the neighbouring byte.
  const __m256i reversed = _mm256_or_si256(
      _mm256_shuffle_epi8(nibbles.low, _mm256_and_si256(v, lowMask)),
      _mm256_shuffle_epi8(nibbles.high, _mm256_and_si256(_mm256_srli_epi16(v, 4), lowMask)));
  const __m256i backwards = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0,  //
                                             15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  // The shuffle reverses bytes inside each lane only; 0x4E then swaps the two lanes to complete
  // the reversal.
  return _mm256_permute4x64_epi64(_mm256_shuffle_epi8(reversed, backwards), 0x4E);
}

void FlipBytesAvx2(uint8_t* front, uint8_t* back, size_t n, const uint8_t* table) {
  const NibbleTables nibbles = NibblesOf(table);
  size_t k = 0;
  for (; k + 32 <= n; k += 32) {
    __m256i* f = reinterpret_cast<__m256i*>(front + k);
    __m256i* b = reinterpret_cast<__m256i*>(back + n - 32 - k);
    const __m256i oldFront = _mm256_loadu_si256(f);
    const __m256i oldBack = _mm256_loadu_si256(b);
    _mm256_storeu_si256(f, Flip32(oldBack, nibbles));
    _mm256_storeu_si256(b, Flip32(oldFront, nibbles));
  }
  // The vector steps used up the start of front and the end of back. With n = 216, k stops at 192,
  // and front[192..215] is paired with back[0..23].
  FlipBytes(front + k, back, n - k, table);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

}  // namespace

void FlipSpans(uint8_t* front, uint8_t* back, size_t n, const uint8_t* table, BitKernel kernel) {
  assert(front + n <= back || back + n <= front);
#if defined(__x86_64__)
  if (kernel == BitKernel::kAvx2) {
    assert(BitKernelAvailable(kernel));
    FlipBytesAvx2(front, back, n, table);
    return;
  }
#endif
  (void)kernel;
  FlipBytes(front, back, n, table);
}

void FlipSpanInPlace(uint8_t* span, size_t n, const uint8_t* table, BitKernel kernel) {
  const size_t half = n / 2;
  FlipSpans(span, span + n - half, half, table, kernel);
  // With n = 5 the halves are bytes 0-1 and 3-4; byte 2 stays in place and only goes through the
  // table.
  if (n % 2) span[half] = table[span[half]];
}

}  // namespace tessaly
