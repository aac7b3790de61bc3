// Raster operations on 32-bit pixels, evaluated bit-parallel from their truth
// tables, so any ROP2 (pen/destination) or ROP3 (pattern/source/destination)
// code gives exactly the platform's result on every bit.
//
// ROP2 codes 1..16 (R2_BLACK .. R2_WHITE): truth table t = code - 1, where
// bit (2*pen + dst) of t is the result for that pen bit and destination bit.
// ROP3 index = bits 16..23 of the raster-operation code (SRCCOPY 0x00CC0020 ->
// 0xCC); bit (4*pattern + 2*source + dst) of the index is the result.
#pragma once

#include <cstdint>

namespace tessaly {

constexpr uint32_t EvalRop2(int rop2, uint32_t pen, uint32_t dst) {
  uint32_t t = static_cast<uint32_t>(rop2 - 1) & 0xF;
  uint32_t r = 0;
  if (t & 1) r |= ~pen & ~dst;
  if (t & 2) r |= ~pen & dst;
  if (t & 4) r |= pen & ~dst;
  if (t & 8) r |= pen & dst;
  return r;
}

constexpr uint8_t Rop3Index(uint32_t rop) { return static_cast<uint8_t>(rop >> 16); }

constexpr uint32_t EvalRop3(uint8_t index, uint32_t pat, uint32_t src, uint32_t dst) {
  switch (index) {  // the common ones directly
    case 0xCC: return src;
    case 0x88: return src & dst;
    case 0x66: return src ^ dst;
    case 0xEE: return src | dst;
    case 0xC0: return src & pat;
    case 0xF0: return pat;
    case 0x5A: return pat ^ dst;
    case 0x55: return ~dst;
    case 0x00: return 0;
    case 0xFF: return ~0u;
    default: break;
  }
  uint32_t r = 0;
  for (int m = 0; m < 8; ++m) {
    if (!((index >> m) & 1)) continue;
    uint32_t p = (m & 4) ? pat : ~pat;
    uint32_t s = (m & 2) ? src : ~src;
    uint32_t d = (m & 1) ? dst : ~dst;
    r |= p & s & d;
  }
  return r;
}

// Whether a ROP3 reads the source / the pattern / the destination.
constexpr bool Rop3UsesSource(uint8_t index) { return ((index >> 2) & 0x33) != (index & 0x33); }
constexpr bool Rop3UsesPattern(uint8_t index) { return ((index >> 4) & 0x0F) != (index & 0x0F); }
constexpr bool Rop3UsesDest(uint8_t index) { return ((index >> 1) & 0x55) != (index & 0x55); }

}  // namespace tessaly
