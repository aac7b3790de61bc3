/*
 * Checks copying, whitening and ANDing a rectangle of a one-bit page against a plain per-pixel
 * model. Each test fills a page from a fixed seed, runs the operation through a view onto that
 * page's bytes, and compares the result with what the untouched pixels predict. A set bit is paper
 * throughout, so whitening sets bits, and in an AND ink from either side wins.
 */
#include "tools/image_area.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/page_image.h"

namespace tessaly {
namespace {

struct Bits {
  int32_t width, height, stride;
  std::vector<uint8_t> bytes;
  // The leftmost pixel is the byte's high bit: x = 10 reads bit 5 of byte 1. Nothing checks the
  // bounds, but x may run up to stride * 8, into the pad bits.
  bool paper(int32_t x, int32_t y) const { return (bytes[size_t(y) * size_t(stride) + size_t(x / 8)] >> (7 - x % 8)) & 1; }
};

// ORing two draws leaves a bit 0 only where both are 0, so about a quarter of the pixels are ink.
// Pad bits get noise too.
Bits Random(int32_t width, int32_t height, int32_t stride, uint32_t seed) {
  Bits b{width, height, stride, std::vector<uint8_t>(size_t(stride) * size_t(height))};
  std::mt19937 random(seed);
  for (uint8_t& byte : b.bytes) byte = uint8_t(random() | random());  // mostly paper
  return b;
}

// The view points into b's own vector, so writes through it change b, which must outlive it.
MutablePage PageOf(Bits& b) { return MutablePage{b.bytes.data(), b.stride, b.width, b.height}; }

bool Inside(const Bits& page, int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < page.width && y < page.height; }

// Areas inside the page at every bit phase, across its edges and beyond,
// and a page whose stride is wider than its rows.
const PageArea kAreas[] = {{0, 0, 333, 121},  {1, 1, 7, 3},     {5, 9, 64, 20},    {13, 2, 200, 50},
                           {-10, -4, 40, 30}, {300, 100, 60, 40}, {-20, -20, 400, 200}, {400, 10, 8, 8},
                           {7, 7, 1, 1},      {250, 0, 83, 121}};

TEST(ImageArea, CopyTakesThePixelsAndPaperOutsideThePage) {
  Bits page = Random(333, 121, 48, 3);
  for (const PageArea& area : kAreas) {
    SCOPED_TRACE(std::to_string(area.left) + "," + std::to_string(area.top) + " " + std::to_string(area.width));
    const int32_t stride = MonochromeStride(area.width);
    // Starts as all ink, so a paper pixel or pad bit the copy fails to write counts as wrong.
    Bits out{area.width, area.height, stride, std::vector<uint8_t>(size_t(stride) * size_t(area.height), 0)};
    CopyPageArea(PageOf(page), area, out.bytes.data(), stride);
    int wrong = 0;
    for (int32_t y = 0; y < area.height; ++y)
      for (int32_t x = 0; x < stride * 8; ++x) {
        const int32_t px = area.left + x, py = area.top + y;
        // For the area at -10, -4, output pixel (0, 0) lies off the page and must be paper, while
        // (10, 4) is page pixel (0, 0).
        const bool expected = x < area.width && Inside(page, px, py) ? page.paper(px, py) : true;
        wrong += out.paper(x, y) != expected;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ImageArea, WhitenAndAndTouchOnlyTheAreaInsideThePage) {
  for (const PageArea& area : kAreas) {
    SCOPED_TRACE(std::to_string(area.left) + "," + std::to_string(area.top) + " " + std::to_string(area.width));
    const Bits before = Random(333, 121, 48, 11);
    Bits whitened = before;
    WhitenPageArea(PageOf(whitened), area);
    const int32_t stride = MonochromeStride(area.width) + 2;  // rows longer than they need
    // The pad bits here are noise, so ink leaking from them past the area's right edge shows up as
    // a mismatch.
    const Bits floating = Random(area.width, area.height, stride, 17);
    Bits anded = before;
    AndIntoPage(PageOf(anded), area, floating.bytes.data(), stride);
    int wrong = 0;
    for (int32_t y = 0; y < before.height; ++y)
      for (int32_t x = 0; x < before.stride * 8; ++x) {  // the pad bits too: never written
        const bool in = x < before.width && x >= area.left && x < area.left + area.width && y >= area.top &&
                        y < area.top + area.height;
        wrong += whitened.paper(x, y) != (in ? true : before.paper(x, y));
        const bool andExpected = in ? before.paper(x, y) && floating.paper(x - area.left, y - area.top) : before.paper(x, y);
        wrong += anded.paper(x, y) != andExpected;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// Lift (copy, then paper) and lay down again (AND) gives the page back.
TEST(ImageArea, LiftingAndLayingDownRestoresThePageBitForBit) {
  for (const PageArea& area : kAreas) {
    const Bits before = Random(333, 121, 48, 23);
    Bits page = before;
    const int32_t stride = MonochromeStride(area.width);
    std::vector<uint8_t> lifted(size_t(stride) * size_t(area.height));
    CopyPageArea(PageOf(page), area, lifted.data(), stride);
    WhitenPageArea(PageOf(page), area);
    // Whitening left 1s in the area, and 1 AND a lifted bit is that bit. Without it, the AND would
    // prove nothing about the lifted copy.
    AndIntoPage(PageOf(page), area, lifted.data(), stride);
    EXPECT_EQ(page.bytes, before.bytes) << area.left << "," << area.top;
  }
}

}  // namespace
}  // namespace tessaly
