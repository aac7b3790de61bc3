#include "tools/box_trace.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "resources/samples/mono_page.h"

namespace tessaly {
namespace {

// A page of noise with some long lines, pad bits included (odd width).
MonoPage NoisyPage(uint32_t seed) {
  MonoPage page = MakeBlankPage(203, 61);
  std::mt19937 random(seed);
  for (uint8_t& byte : page.bits) byte = uint8_t(random() | random());
  for (int i = 0; i < 12; ++i) {
    const int32_t x = int32_t(random() % 203), y = int32_t(random() % 61);
    HorizontalLine(page, x, x + int32_t(random() % 150), y, 1);
  }
  return page;
}

// The probe's row helpers answer exactly what single-pixel tests answer,
// at the bounds, past them and across byte boundaries.
TEST(PixelProbe, RowHelpersAgreeWithSinglePixels) {
  const MonoPage page = NoisyPage(3);
  std::mt19937 random(11);
  for (const SearchBounds bounds : {SearchBounds{1, 1, 208, 60}, SearchBounds{5, 3, 190, 40}, SearchBounds{1, 1, 9999, 9999}}) {
    const PixelProbe probe(page.view(), bounds);
    for (int trial = 0; trial < 4000; ++trial) {
      const auto x = int16_t(int32_t(random() % 240) - 20);
      const auto y = int16_t(int32_t(random() % 70) - 5);
      const auto y2 = int16_t(int32_t(random() % 70) - 5);
      const int n = 1 + int(random() % 56);
      const uint64_t word = probe.inkWord(x, y, n);
      for (int i = 0; i < 64; ++i)
        ASSERT_EQ((word >> (63 - i)) & 1, i < n && probe.ink(I16(x + i), y) ? 1u : 0u) << x << "," << y << " +" << i;

      for (int step : {1, -1}) {
        const int count = 1 + int(random() % 8);
        int first = -1;
        for (int k = 0; k < count && first < 0; ++k)
          if (probe.ink(I16(x + step * k), y)) first = k;
        ASSERT_EQ(probe.firstInk(x, y, step, count), first);
        for (bool ink : {true, false}) {
          const int32_t cap = int32_t(random() % 300);
          int32_t run = 0;
          while (run < cap && probe.ink(I16(x + step * run), y) == ink) ++run;
          ASSERT_EQ(probe.run(x, y, step, ink, cap), run) << x << "," << y << " step " << step << " ink " << ink;
        }
      }

      const auto count = uint16_t(random() % 300);
      int32_t either = 0;
      for (uint16_t k = 0; k < count; ++k) either += probe.ink(I16(x + k), y) || probe.ink(I16(x + k), y2);
      ASSERT_EQ(probe.countEither(x, y, y2, count), either);
    }
  }
}

// The plain definition of a trace: one step at a time while the bound holds.
template <TraceSpec S>
TraceState StepByStep(const PixelProbe& probe, POINT origin, TraceState state, int16_t bound) {
  for (;;) {
    if (S.bound == TraceBound::kBelow && !(state.advance < bound)) return state;
    if (S.bound == TraceBound::kAtMost && !(state.advance <= bound)) return state;
    if (!TraceStep<S>(probe, origin, state)) return state;
  }
}

constexpr TraceSpec kLeftBelow{Travel::kLeft, -1, 8, WindowOrder::kAcrossFirst, TraceBound::kBelow, 3, {0, -1, 1}};
constexpr TraceSpec kRightAtMost{
    Travel::kRight, 1, 8, WindowOrder::kAcrossFirst, TraceBound::kAtMost, 5, {0, -1, 1, 2, 3}};
constexpr TraceSpec kRightRows{Travel::kRight, 1, 8, WindowOrder::kAlongFirst, TraceBound::kNone, 3, {0, -1, 1}};
constexpr TraceSpec kUpShort{Travel::kUp, 1, 3, WindowOrder::kAcrossFirst, TraceBound::kBelow, 3, {0, 1, -1}};

template <TraceSpec S>
void ExpectTraceMatchesSteps(const PixelProbe& probe, std::mt19937& random) {
  for (int trial = 0; trial < 3000; ++trial) {
    const POINT origin{int16_t(random() % 203), int16_t(random() % 61)};
    const TraceState start{int16_t(random() % 20), int16_t(int32_t(random() % 40) - 20)};
    const auto bound = int16_t(random() % 250);
    TraceState traced = start;
    Trace<S>(probe, origin, traced, bound);
    const TraceState stepped = StepByStep<S>(probe, origin, start, bound);
    ASSERT_EQ(traced.advance, stepped.advance) << origin.x << "," << origin.y;
    ASSERT_EQ(traced.cross, stepped.cross) << origin.x << "," << origin.y;
  }
}

// Following straight runs of a row in one go gives what single steps give.
TEST(Trace, RunsAlongARowEndWhereSingleStepsEnd) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const MonoPage page = NoisyPage(seed);
    const PixelProbe probe(page.view(), SearchBounds{1, 1, 208, 60});
    std::mt19937 random(seed);
    ExpectTraceMatchesSteps<kLeftBelow>(probe, random);
    ExpectTraceMatchesSteps<kRightAtMost>(probe, random);
    ExpectTraceMatchesSteps<kRightRows>(probe, random);
    ExpectTraceMatchesSteps<kUpShort>(probe, random);
  }
}

// A step jumps a gap of up to window - 1 paper positions; 8 end the trace.
TEST(Trace, WindowJumpsSevenPaperPositionsNotEight) {
  MonoPage page = MakeBlankPage(100, 20);
  HorizontalLine(page, 10, 20, 10);
  HorizontalLine(page, 29, 40, 10);  // 8 paper columns, 21..28
  HorizontalLine(page, 48, 60, 10);  // 7 paper columns, 41..47
  const PixelProbe probe(page.view(), SearchBounds{1, 1, 104, 19});

  // Leftward from column 60 on row 20 - 10: over the 7 columns, not the 8.
  TraceState across{0, 10};
  Trace<kLeftBelow>(probe, POINT{60, 20}, across, 100);
  EXPECT_EQ(across.advance, 32);  // one past column 29
  EXPECT_EQ(across.cross, 10);

  const POINT origin{10, 0};  // advance 0 is column 10, cross 10 is row 10
  TraceState rows{31, 10};    // column 41, the first of the 7
  ASSERT_TRUE(TraceStep<kRightRows>(probe, origin, rows));
  EXPECT_EQ(rows.advance, 39);  // column 48 found at k = 7
  TraceState stuck{11, 10};     // column 21, the first of the 8
  EXPECT_FALSE(TraceStep<kRightRows>(probe, origin, stuck));
  EXPECT_EQ(stuck.advance, 11);
}

// Across first: at each position every candidate row; along first: each
// candidate row over the whole window.
TEST(Trace, CandidateOrderDecidesWhichInkWins) {
  MonoPage page = MakeBlankPage(100, 20);
  HorizontalLine(page, 10, 20, 10);
  SetInk(page, 25, 10);  // on the row, 4 columns into the gap
  SetInk(page, 21, 11);  // below the row, at the gap's first column
  const PixelProbe probe(page.view(), SearchBounds{1, 1, 104, 19});
  constexpr TraceSpec kAcross{Travel::kRight, 1, 8, WindowOrder::kAcrossFirst, TraceBound::kNone, 3, {0, -1, 1}};
  const POINT origin{10, 0};

  TraceState across{11, 10};
  ASSERT_TRUE(TraceStep<kAcross>(probe, origin, across));
  EXPECT_EQ(across.advance, 12);
  EXPECT_EQ(across.cross, 11);

  TraceState along{11, 10};
  ASSERT_TRUE(TraceStep<kRightRows>(probe, origin, along));
  EXPECT_EQ(along.advance, 16);
  EXPECT_EQ(along.cross, 10);
}

}  // namespace
}  // namespace tessaly
