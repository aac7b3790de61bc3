#include "tools/band_transpose.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define TESSALY_X86_KERNELS 1
#endif

namespace tessaly {
namespace {

// Where a band's rows and new rows meet, for one direction.
struct TurnGeometry {
  int32_t rows;      // band rows = new columns
  int32_t bytes;     // band bytes per row
  int32_t outStride; // bytes per new row
  int32_t newRows;   // 8 x bytes
};

TurnGeometry Geometry(int32_t rows, int32_t bytes) { return TurnGeometry{rows, bytes, rows / 8, bytes * 8}; }

void CheckBand(int32_t rows, int32_t bytes) {
  assert(rows > 0 && rows % 32 == 0 && bytes > 0);
  (void)rows;
  (void)bytes;
}

// The new row that band column x lands in.
template <bool kLeft>
int32_t NewRowOf(const TurnGeometry& g, int32_t x) {
  return kLeft ? g.newRows - 1 - x : x;
}

// Eight band rows of one byte column at a time: each band byte's bits are
// shifted out most significant first, one into each of eight accumulators,
// which then hold one byte of eight new rows.
template <bool kLeft>
void PortableTurn(const uint8_t* band, int32_t rows, int32_t bytes, uint8_t* out) {
  const TurnGeometry g = Geometry(rows, bytes);
  for (int32_t r0 = 0; r0 < rows; r0 += 8) {
    const int32_t outByte = kLeft ? r0 / 8 : (rows - 8 - r0) / 8;
    for (int32_t j = 0; j < bytes; ++j) {
      uint8_t acc[8] = {};
      for (int32_t k = 0; k < 8; ++k) {
        uint8_t v = band[size_t(r0 + k) * size_t(bytes) + size_t(j)];
        for (int b = 0; b < 8; ++b) {
          // Left: the first row ends in the top bit; right: in the bottom bit.
          acc[b] = kLeft ? uint8_t((acc[b] << 1) | (v >> 7)) : uint8_t((acc[b] >> 1) | (v & 0x80));
          v = uint8_t(v << 1);
        }
      }
      for (int b = 0; b < 8; ++b) out[size_t(NewRowOf<kLeft>(g, 8 * j + b)) * size_t(g.outStride) + size_t(outByte)] = acc[b];
    }
  }
}

#if TESSALY_X86_KERNELS

namespace sse2 {

// 16 band rows a block; a new row gets 16 bits per block.
struct Lanes {
  using Vec = __m128i;
  using Bits = uint16_t;
  static constexpr int kBlockRows = 16;
  static Vec Load16(const uint8_t* row, const uint8_t*) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(row)); }
  static Vec Load8(const uint8_t* row, const uint8_t*) { return _mm_loadl_epi64(reinterpret_cast<const Vec*>(row)); }
  static Vec Lo(Vec a, Vec b) { return _mm_unpacklo_epi8(a, b); }
  static Vec Hi(Vec a, Vec b) { return _mm_unpackhi_epi8(a, b); }
  static int Mask(Vec v) { return _mm_movemask_epi8(v); }
  static Vec Twice(Vec v) { return _mm_add_epi8(v, v); }
};

#include "tools/band_transpose_blocks.inc"

}  // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {

// 32 band rows a block: positions 0..15 in the low lane, 16..31 in the high
// lane; the unpacks work per lane, so both halves transpose at once and a
// new row gets 32 bits per block.
struct Lanes {
  using Vec = __m256i;
  using Bits = uint32_t;
  static constexpr int kBlockRows = 32;
  static Vec Join(__m128i low, __m128i high) { return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1); }
  static Vec Load16(const uint8_t* low, const uint8_t* high) {
    return Join(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low)), _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)));
  }
  static Vec Load8(const uint8_t* low, const uint8_t* high) {
    return Join(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(low)), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(high)));
  }
  static Vec Lo(Vec a, Vec b) { return _mm256_unpacklo_epi8(a, b); }
  static Vec Hi(Vec a, Vec b) { return _mm256_unpackhi_epi8(a, b); }
  static int Mask(Vec v) { return _mm256_movemask_epi8(v); }
  static Vec Twice(Vec v) { return _mm256_add_epi8(v, v); }
};

#include "tools/band_transpose_blocks.inc"

}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif  // TESSALY_X86_KERNELS

using TurnFunction = void (*)(const uint8_t*, int32_t, int32_t, uint8_t*);

TurnFunction Kernel(BitKernel kernel, bool left) {
  switch (kernel) {
#if TESSALY_X86_KERNELS
    case BitKernel::kAvx2:
      return left ? avx2::Turn<true> : avx2::Turn<false>;
    case BitKernel::kSse2:
      return left ? sse2::Turn<true> : sse2::Turn<false>;
#endif
    default:
      return left ? PortableTurn<true> : PortableTurn<false>;
  }
}

}  // namespace

bool BitKernelAvailable(BitKernel kernel) {
  switch (kernel) {
    case BitKernel::kPortable:
      return true;
#if TESSALY_X86_KERNELS
    case BitKernel::kSse2:
      return true;
    case BitKernel::kAvx2:
      return __builtin_cpu_supports("avx2");
#endif
    default:
      return false;
  }
}

BitKernel BestBitKernel() {
  static const BitKernel best = BitKernelAvailable(BitKernel::kAvx2)   ? BitKernel::kAvx2
                                : BitKernelAvailable(BitKernel::kSse2) ? BitKernel::kSse2
                                                                       : BitKernel::kPortable;
  return best;
}

void TurnBandLeftWith(BitKernel kernel, const uint8_t* band, int32_t rows, int32_t bytes, uint8_t* out) {
  CheckBand(rows, bytes);
  assert(BitKernelAvailable(kernel));
  Kernel(kernel, true)(band, rows, bytes, out);
}

void TurnBandRightWith(BitKernel kernel, const uint8_t* band, int32_t rows, int32_t bytes, uint8_t* out) {
  CheckBand(rows, bytes);
  assert(BitKernelAvailable(kernel));
  Kernel(kernel, false)(band, rows, bytes, out);
}

void TurnBandLeft(const uint8_t* band, int32_t rows, int32_t bytes, uint8_t* out) {
  TurnBandLeftWith(BestBitKernel(), band, rows, bytes, out);
}

void TurnBandRight(const uint8_t* band, int32_t rows, int32_t bytes, uint8_t* out) {
  TurnBandRightWith(BestBitKernel(), band, rows, bytes, out);
}

}  // namespace tessaly
