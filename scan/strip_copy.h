// Copying one strip of a buffered memory transfer into the page image.
//
// Contract:
// - The strip starts at byte `pageOffset` of the page (stride x height
//   bytes) and holds `rows` rows, `bytesPerRow` bytes apart in `strip`
//   (`stripBytes` bytes can be read there).
// - When bytesPerRow equals the page stride the first `bytesWritten` bytes
//   go over as they are; otherwise each row gives the page `stride` bytes
//   from its start. Every byte is XORed with `mask` (0xFF turns a source's
//   zero-is-white into the page's one-is-white).
// - Nothing is read past `stripBytes` nor written past the page: bytes
//   beyond either are left out.
// Returns the page offset after the strip (as if nothing had been cut).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaly {

struct StripLayout {
  uint32_t rows = 0;
  uint32_t bytesPerRow = 0;
  uint32_t bytesWritten = 0;
};

size_t CopyStrip(uint8_t* page, size_t pageBytes, size_t pageOffset, int32_t stride, const uint8_t* strip,
                 size_t stripBytes, const StripLayout& layout, uint8_t mask);

}  // namespace tessaly
