/*
 * Thin definitions that hand the byte counts straight to the C library.
 */
#include "platform/base/row_bits.h"

namespace tessaly {

void FillBytes(uint8_t* dst, uint8_t value, size_t n) { std::memset(dst, value, n); }

void CopyBytes(uint8_t* dst, const uint8_t* src, size_t n) { std::memcpy(dst, src, n); }

}  // namespace tessaly
