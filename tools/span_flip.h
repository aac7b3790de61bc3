// The half turn's byte work: two spans of page bytes exchanged end for end,
// each byte's bits reversed on the way through the bit-reversal table.
//
// Contract:
// - `table` has 256 entries, entry i the byte i with its bits in reverse
//   order ("FLIPDATA", resources/program_rcdata.cpp).
// - FlipSpans: for k in [0, n): front[k] becomes table[old back[n - 1 - k]]
//   and back[n - 1 - k] becomes table[old front[k]]. The spans must not
//   overlap (a span flipped onto itself is FlipSpanInPlace).
// - FlipSpanInPlace: span[k] becomes table[old span[n - 1 - k]] for every k.
// - The AVX2 kernel looks the two nibbles of 32 bytes up at once in 16-entry
//   tables taken from `table`, so it gives the same bytes as the table
//   itself; every other kernel looks each byte up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/band_transpose.h"

namespace tessaly {

void FlipSpans(uint8_t* front, uint8_t* back, size_t n, const uint8_t* table, BitKernel kernel = BestBitKernel());
void FlipSpanInPlace(uint8_t* span, size_t n, const uint8_t* table, BitKernel kernel = BestBitKernel());

}  // namespace tessaly
