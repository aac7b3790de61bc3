// The 1-bit stretch against the 32-bit one (its oracle): the same pixels for
// every combine mode, shrinking, 1:1 and enlarging, at any bit offset of the
// target and of the source, bits outside the target range kept, and edge rows and columns
// merged with what the target held.
#include "platform/base/mono_to_mono.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/base/mono_rows.h"

namespace tessaly {
namespace {

// A packed 1-bit image that owns its bytes. view() points into bits, so a view must not outlive
// its Source.
struct Source {
  int width, height, stride;
  std::vector<uint8_t> bits;
  MonoImageView view() const { return {bits.data(), width, height, stride}; }
};

// Starts from 0xFF bytes, an all-white image whose padding bits are 1 too, then clears roughly
// inkPercent of the pixels to black. One draw is taken per pixel in row order and the C++ standard
// fixes the generator's sequence, so the same arguments give the same image and a failure can be
// repeated.
Source RandomSource(int width, int height, unsigned seed, int inkPercent) {
  Source s{width, height, MonoStride(width), {}};
  s.bits.assign(static_cast<size_t>(s.stride) * height, 0xFF);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (static_cast<int>(random() % 100) < inkPercent) SetMonoBit(s.bits.data() + y * s.stride, x, false);
  return s;
}

struct Case {
  const char* name;
  int srcW, srcH, dstW, dstH, dstX;
  StretchCombine mode;
  int ink;
  // The stretch spreads srcW - srcX columns over dstW. With srcW 77 and srcX 5 that is 72 columns,
  // so a dstW of 72 is a one-to-one copy that starts inside a source byte.
  int srcX = 0;  // the first source column
};

TEST(MonoToMono, EqualsTheRgbStretchPacked) {
  const Case cases[] = {
      {"shrink 3:2", 90, 60, 60, 40, 0, StretchCombine::kAndBlack, 8},
      {"shrink odd, offset", 97, 41, 31, 17, 5, StretchCombine::kAndBlack, 3},
      {"one to one, offset", 77, 20, 77, 20, 3, StretchCombine::kAndBlack, 30},
      {"double", 40, 20, 80, 40, 0, StretchCombine::kAndBlack, 10},
      {"enlarge 7:3, offset", 30, 12, 70, 28, 6, StretchCombine::kAndBlack, 20},
      {"white on black shrink", 90, 60, 37, 23, 1, StretchCombine::kOrWhite, 70},
      {"sample shrink", 90, 60, 37, 23, 2, StretchCombine::kSample, 20},
      {"sample enlarge", 25, 10, 61, 33, 7, StretchCombine::kSample, 40},
      {"solid ink", 64, 8, 50, 8, 4, StretchCombine::kAndBlack, 100},
      {"one to one from column 5", 77, 20, 72, 20, 3, StretchCombine::kAndBlack, 30, 5},
      {"one to one from column 8, rows halved", 90, 40, 82, 20, 0, StretchCombine::kAndBlack, 20, 8},
      {"sample one to one from column 3", 40, 9, 37, 9, 6, StretchCombine::kSample, 50, 3},
      {"white on black one to one from column 13", 60, 7, 47, 7, 1, StretchCombine::kOrWhite, 60, 13},
  };
  for (const Case& c : cases) {
    const Source src = RandomSource(c.srcW, c.srcH, 11, c.ink);
    const SourceSpans cols = LinearSpans(c.srcX, c.srcW - c.srcX, c.dstW);
    const SourceSpans rows = LinearSpans(0, c.srcH, c.dstH);
    std::vector<uint32_t> rgb(static_cast<size_t>(c.dstW) * c.dstH);
    StretchMonoToRgb32(src.view(), cols, rows, rgb.data(), c.dstW, 0x000000, 0xFFFFFF, c.mode);
    // The 9 spare pixels leave at least one whole byte after the last byte the range touches, so a
    // write running past the end is caught as disturbed.
    const int stride = MonoStride(c.dstX + c.dstW + 9);
    std::vector<uint8_t> dst(static_cast<size_t>(stride) * c.dstH, 0x5A);  // a pattern outside the range
    StretchMonoToMono(src.view(), cols, rows, dst.data(), stride, c.dstX, c.mode);
    int wrong = 0, disturbed = 0;
    for (int y = 0; y < c.dstH; ++y) {
      const uint8_t* row = dst.data() + y * stride;
      for (int x = 0; x < stride * 8; ++x) {
        if (x >= c.dstX && x < c.dstX + c.dstW) {
          // A set bit must stand for white. The 32-bit result starts at column 0 and the packed
          // one at dstX, hence the shift.
          wrong += MonoBit(row, x) != (rgb[y * c.dstW + (x - c.dstX)] == 0xFFFFFF);
        } else {
          // Bit 7 is the leftmost pixel of a byte, so 0x5A reads 0,1,0,1,1,0,1,0 from left to
          // right.
          disturbed += MonoBit(row, x) != ((0x5A >> (7 - x % 8)) & 1);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
    EXPECT_EQ(disturbed, 0) << c.name;
  }
}

TEST(MonoToMono, EdgesMergeWithWhatTheTargetHeld) {
  const Source src = RandomSource(60, 30, 5, 15);
  const SourceSpans cols = LinearSpans(0, 60, 40), rows = LinearSpans(0, 30, 20);
  for (StretchCombine mode : {StretchCombine::kAndBlack, StretchCombine::kOrWhite}) {
    const int stride = MonoStride(48);
    // What the target held: a checkerboard.
    std::vector<uint8_t> before(static_cast<size_t>(stride) * 20);
    // Both old values occur along each edge, so a merge that ignored the target or used the wrong
    // operator would show.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 48; ++x) SetMonoBit(before.data() + y * stride, x, (x + y) % 2 == 0);
    std::vector<uint8_t> plain = before, merged = before;
    // The call without edges gives the new pixels alone, from which the expected merge is worked
    // out.
    StretchMonoToMono(src.view(), cols, rows, plain.data(), stride, 3, mode);
    StretchMonoToMono(src.view(), cols, rows, merged.data(), stride, 3, mode, MonoEdges{true, true, true, true});
    for (int y = 0; y < 20; ++y) {
      for (int x = 3; x < 43; ++x) {
        // The range is 40 columns from column 3, so its last column is 42.
        const bool edge = y == 0 || y == 19 || x == 3 || x == 42;
        const bool now = MonoBit(plain.data() + y * stride, x), old = MonoBit(before.data() + y * stride, x);
        // Black wins under kAndBlack and white under kOrWhite. At (4,0) the target held white:
        // kAndBlack gives the new pixel there, kOrWhite gives white whatever the new pixel is.
        const bool expected = !edge ? now : mode == StretchCombine::kAndBlack ? (now && old) : (now || old);
        EXPECT_EQ(MonoBit(merged.data() + y * stride, x), expected) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tessaly
