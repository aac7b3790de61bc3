// The bit-transposing kernels of the quarter turns: a band of page rows,
// `bytes` bytes (8 x bytes pixel columns) wide, turned a quarter into rows
// of a new page.
//
// Contract:
// - `band` holds `rows` rows of `bytes` bytes each, one after the other
//   (what ExtractBand makes, tools/page_rotation.h); rows is a positive
//   multiple of 32, bytes is positive. Pixels are the page image's: most
//   significant bit leftmost, 0 ink, 1 paper.
// - `out` receives 8 x bytes new rows of rows / 8 bytes each, one after the
//   other; every byte of them is written, nothing else is. Only the
//   rows x bytes bytes of the band are read.
// - Left (counter-clockwise): band pixel (x, r) goes to new row
//   8 x bytes - 1 - x, new column r (the first band row in the most
//   significant bit of the first byte).
// - Right (clockwise): band pixel (x, r) goes to new row x, new column
//   rows - 1 - r (the first band row in the least significant bit of the
//   last byte).
// - Every kernel gives the same bytes. The portable one shifts each band
//   byte's bits out most significant first into eight output accumulators;
//   the SSE2 (16 rows) and AVX2 (32 rows) ones transpose bytes with unpacks
//   and take a whole new row's bits at once with movemask. The default is
//   the fastest the processor runs.
#pragma once

#include <cstdint>

namespace tessaly {

enum class BitKernel : uint8_t {
  kPortable,  // plain C++
  kSse2,      // x86-64 baseline
  kAvx2,      // when the processor has it
};

bool BitKernelAvailable(BitKernel kernel);
// The fastest available kernel (decided once).
BitKernel BestBitKernel();

void TurnBandLeft(const uint8_t* band, int32_t rows, int32_t bytes, uint8_t* out);
void TurnBandRight(const uint8_t* band, int32_t rows, int32_t bytes, uint8_t* out);

// The same with a chosen kernel, which must be available (tests, benchmarks).
void TurnBandLeftWith(BitKernel kernel, const uint8_t* band, int32_t rows, int32_t bytes, uint8_t* out);
void TurnBandRightWith(BitKernel kernel, const uint8_t* band, int32_t rows, int32_t bytes, uint8_t* out);

}  // namespace tessaly
