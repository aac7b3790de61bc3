#include "platform/base/mono_stretch.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/base/mono_rows.h"

namespace tessaly {
namespace {

constexpr uint32_t kInk = 0xFF000000u;
constexpr uint32_t kPaper = 0xFFFFFFFFu;

struct Mono {
  int32_t width, height, stride;
  std::vector<uint8_t> bits;
  Mono(int32_t w, int32_t h) : width(w), height(h), stride(MonoStride(w)), bits(static_cast<size_t>(stride) * h, 0xFF) {}
  void ink(int32_t x, int32_t y) { SetMonoBit(bits.data() + static_cast<size_t>(y) * stride, x, false); }
  bool white(int32_t x, int32_t y) const { return MonoBit(bits.data() + static_cast<size_t>(y) * stride, x); }
  MonoImageView view() const { return {bits.data(), width, height, stride}; }
};

// The result computed pixel by pixel from the spans, for comparison.
std::vector<uint32_t> Reference(const Mono& m, const SourceSpans& cols, const SourceSpans& rows, StretchCombine mode) {
  std::vector<uint32_t> out(static_cast<size_t>(cols.count()) * rows.count());
  for (int j = 0; j < rows.count(); ++j) {
    for (int i = 0; i < cols.count(); ++i) {
      bool anyBlack = false, anyWhite = false;
      int re = mode == StretchCombine::kSample ? rows.begin[j] + 1 : rows.end[j];
      int ce = mode == StretchCombine::kSample ? cols.begin[i] + 1 : cols.end[i];
      for (int y = rows.begin[j]; y < re; ++y) {
        for (int x = cols.begin[i]; x < ce; ++x) (m.white(x, y) ? anyWhite : anyBlack) = true;
      }
      bool white = mode == StretchCombine::kOrWhite ? anyWhite : !anyBlack;
      out[static_cast<size_t>(j) * cols.count() + i] = white ? kPaper : kInk;
    }
  }
  return out;
}

// Ink dots at random: one pixel in `sparsity`.
Mono Speckled(int32_t w, int32_t h, uint32_t seed, int sparsity) {
  Mono m(w, h);
  std::mt19937 rng(seed);
  for (int i = 0; i < w * h / sparsity; ++i) m.ink(static_cast<int32_t>(rng() % w), static_cast<int32_t>(rng() % h));
  return m;
}

struct ScaleCase {
  int32_t srcW, srcH, dstW, dstH, srcX;
  int sparsity = 9;  // dense rows take the per-column path, sparse ones are marked from their ink bits
};

class StretchTest : public testing::TestWithParam<ScaleCase> {};

// Uniform factors (byte-table path), arbitrary ones, enlarging, a wide shrink
// and an unaligned source start all equal the per-pixel reference.
TEST_P(StretchTest, MatchesReferenceInEveryMode) {
  const ScaleCase& c = GetParam();
  Mono m = Speckled(c.srcW + c.srcX, c.srcH, 7, c.sparsity);
  SourceSpans cols = LinearSpans(c.srcX, c.srcW, c.dstW);
  SourceSpans rows = LinearSpans(0, c.srcH, c.dstH);
  for (StretchCombine mode : {StretchCombine::kAndBlack, StretchCombine::kOrWhite, StretchCombine::kSample}) {
    std::vector<uint32_t> out(static_cast<size_t>(c.dstW) * c.dstH, 0x12345678u);
    StretchMonoToRgb32(m.view(), cols, rows, out.data(), c.dstW, kInk, kPaper, mode);
    EXPECT_EQ(out, Reference(m, cols, rows, mode)) << static_cast<int>(mode);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, StretchTest,
                         testing::Values(ScaleCase{400, 120, 100, 30, 0}, ScaleCase{400, 120, 200, 60, 0},
                                         ScaleCase{400, 120, 400, 120, 0}, ScaleCase{400, 120, 50, 15, 0},
                                         ScaleCase{401, 121, 133, 40, 3}, ScaleCase{255, 70, 97, 33, 0},
                                         ScaleCase{100, 40, 250, 90, 0}, ScaleCase{900, 60, 20, 6, 0},
                                         ScaleCase{64, 8, 64, 8, 5}, ScaleCase{2550, 90, 1004, 35, 0, 400},
                                         ScaleCase{1203, 60, 377, 19, 1, 150}, ScaleCase{600, 40, 600, 40, 0, 300}));

// The form view's mapping at 50 %, 25 % and 12.5 %: each view pixel shows
// exactly 2, 4 or 8 page pixels, the last one fewer where the page width is
// not a multiple. The bits past the width (ink here) never show.
TEST(StretchKernel, ExactFactorsWithAShortLastColumn) {
  for (int32_t factor : {2, 4, 8}) {
    for (int32_t width : {2550, 2549, 5100, 37, 64, 1001}) {
      Mono m = Speckled(width, 24, uint32_t(width + factor), 6);
      for (int32_t y = 0; y < m.height; ++y)
        for (int32_t x = width; x < m.stride * 8; ++x) SetMonoBit(m.bits.data() + size_t(y) * m.stride, x, false);
      SourceSpans cols, rows;
      for (int32_t d = 0; d * factor < width; ++d) {
        cols.begin.push_back(d * factor);
        cols.end.push_back(std::min(width, (d + 1) * factor));
      }
      for (int32_t d = 0; d * factor < m.height; ++d) {
        rows.begin.push_back(d * factor);
        rows.end.push_back(std::min(m.height, (d + 1) * factor));
      }
      for (StretchCombine mode : {StretchCombine::kAndBlack, StretchCombine::kOrWhite, StretchCombine::kSample}) {
        std::vector<uint32_t> out(static_cast<size_t>(cols.count()) * rows.count(), 0x12345678u);
        StretchMonoToRgb32(m.view(), cols, rows, out.data(), cols.count(), kInk, kPaper, mode);
        EXPECT_EQ(out, Reference(m, cols, rows, mode)) << "factor " << factor << ", width " << width << ", mode "
                                                       << static_cast<int>(mode);
      }
    }
  }
}

// One-pixel ink lines at every phase survive a shrink by 4 with BLACKONWHITE.
TEST(StretchKernel, OnePixelLinesSurviveShrinking) {
  Mono m(256, 256);
  for (int x = 0; x < 256; ++x) m.ink(x, 101);   // a horizontal line
  for (int y = 0; y < 256; ++y) m.ink(157, y);   // a vertical line
  SourceSpans cols = LinearSpans(0, 256, 64), rows = LinearSpans(0, 256, 64);
  std::vector<uint32_t> out(64 * 64);
  StretchMonoToRgb32(m.view(), cols, rows, out.data(), 64, kInk, kPaper, StretchCombine::kAndBlack);
  for (int x = 0; x < 64; ++x) EXPECT_EQ(out[25 * 64 + x], kInk) << x;
  for (int y = 0; y < 64; ++y) EXPECT_EQ(out[y * 64 + 39], kInk) << y;
  EXPECT_EQ(out[10 * 64 + 10], kPaper);
}

TEST(StretchKernel, LinearSpansCoverTheSourceOnce) {
  SourceSpans s = LinearSpans(10, 2550, 637);
  ASSERT_EQ(s.count(), 637);
  EXPECT_EQ(s.begin[0], 10);
  for (int i = 1; i < s.count(); ++i) EXPECT_EQ(s.begin[i], s.end[i - 1]);
  EXPECT_EQ(s.end.back(), 2560);
}

}  // namespace
}  // namespace tessaly
