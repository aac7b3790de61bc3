#include "tools/band_transpose.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tools/span_flip.h"

namespace tessaly {
namespace {

bool BitAt(const std::vector<uint8_t>& bytes, size_t stride, int32_t x, int32_t y) {
  return (bytes[size_t(y) * stride + size_t(x / 8)] >> (7 - x % 8)) & 1;
}

void SetBit(std::vector<uint8_t>& bytes, size_t stride, int32_t x, int32_t y, bool on) {
  uint8_t& byte = bytes[size_t(y) * stride + size_t(x / 8)];
  const uint8_t mask = uint8_t(0x80 >> (x % 8));
  byte = on ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

// The new rows pixel by pixel, from the mapping the kernels promise.
std::vector<uint8_t> ExpectedTurn(const std::vector<uint8_t>& band, int32_t rows, int32_t bytes, bool left) {
  const int32_t newRows = bytes * 8, outStride = rows / 8;
  std::vector<uint8_t> out(size_t(newRows) * size_t(outStride), 0);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t x = 0; x < newRows; ++x) {
      const bool bit = BitAt(band, size_t(bytes), x, r);
      if (left)
        SetBit(out, size_t(outStride), r, newRows - 1 - x, bit);
      else
        SetBit(out, size_t(outStride), rows - 1 - r, x, bit);
    }
  return out;
}

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(count);
  for (uint8_t& b : bytes) b = uint8_t(random());
  return bytes;
}

const char* KernelName(BitKernel kernel) {
  switch (kernel) {
    case BitKernel::kPortable: return "portable";
    case BitKernel::kSse2: return "sse2";
    case BitKernel::kAvx2: return "avx2";
  }
  return "?";
}

struct BandCase {
  int32_t rows;
  int32_t bytes;
};

// Band shapes of real pages (3328 x 9 is a chunk of the letter page at 300
// dpi, 3328 x 5 its remainder) and the edges of the 8- and 16-byte loads;
// the band sits at the end of its buffer, so a read past the band is seen by
// the sanitizers.
TEST(BandTranspose, EveryKernelTurnsEveryPixelWhereTheMappingSays) {
  const BandCase cases[] = {{32, 1},   {32, 7},  {32, 8},   {32, 9},  {64, 15}, {64, 16}, {64, 17},
                            {96, 24},  {32, 33}, {320, 102}, {3328, 9}, {3328, 5}, {4096, 1}};
  for (BitKernel kernel : {BitKernel::kPortable, BitKernel::kSse2, BitKernel::kAvx2}) {
    if (!BitKernelAvailable(kernel)) continue;
    for (const BandCase& c : cases) {
      for (bool left : {true, false}) {
        SCOPED_TRACE(std::string(KernelName(kernel)) + (left ? " left " : " right ") + std::to_string(c.rows) +
                     " x " + std::to_string(c.bytes));
        const std::vector<uint8_t> band = RandomBytes(size_t(c.rows) * size_t(c.bytes), uint32_t(c.rows * 131 + c.bytes));
        std::vector<uint8_t> out(band.size(), 0xA5);  // every byte must be written
        if (left)
          TurnBandLeftWith(kernel, band.data(), c.rows, c.bytes, out.data());
        else
          TurnBandRightWith(kernel, band.data(), c.rows, c.bytes, out.data());
        EXPECT_EQ(out, ExpectedTurn(band, c.rows, c.bytes, left));
      }
    }
  }
}

TEST(BandTranspose, TheDefaultIsTheFastestAvailable) {
  EXPECT_TRUE(BitKernelAvailable(BestBitKernel()));
  if (BitKernelAvailable(BitKernel::kAvx2)) {
    EXPECT_EQ(BestBitKernel(), BitKernel::kAvx2);
  }
}

std::vector<uint8_t> ReversalTable() {
  std::vector<uint8_t> table(256);
  for (int i = 0; i < 256; ++i) {
    uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (i & (1 << bit)) reversed = uint8_t(reversed | (0x80 >> bit));
    table[size_t(i)] = reversed;
  }
  return table;
}

// Spans of every length around the 32-byte steps, exchanged end for end and
// bit-reversed; a span flipped onto itself, odd lengths with a middle byte.
TEST(SpanFlip, EveryKernelExchangesAndReversesTheSpans) {
  const std::vector<uint8_t> table = ReversalTable();
  for (BitKernel kernel : {BitKernel::kPortable, BitKernel::kAvx2}) {
    if (!BitKernelAvailable(kernel)) continue;
    for (size_t n : {size_t(1), size_t(2), size_t(31), size_t(32), size_t(33), size_t(64), size_t(95), size_t(320)}) {
      SCOPED_TRACE(std::string(KernelName(kernel)) + " " + std::to_string(n));
      const std::vector<uint8_t> front = RandomBytes(n, uint32_t(n)), back = RandomBytes(n, uint32_t(n + 1000));
      std::vector<uint8_t> a = front, b = back;
      FlipSpans(a.data(), b.data(), n, table.data(), kernel);
      for (size_t k = 0; k < n; ++k) {
        ASSERT_EQ(a[k], table[back[n - 1 - k]]) << k;
        ASSERT_EQ(b[n - 1 - k], table[front[k]]) << k;
      }
      std::vector<uint8_t> span = front;
      FlipSpanInPlace(span.data(), n, table.data(), kernel);
      for (size_t k = 0; k < n; ++k) ASSERT_EQ(span[k], table[front[n - 1 - k]]) << k;
    }
  }
}

}  // namespace
}  // namespace tessaly
