#include "platform/base/raster_mapping.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

struct MappingCase {
  const char* name;
  AxisMapping map;
};

// Extents and origins as the view and printing set them up: shrinking by 4, 3
// and 2, a fit-width factor, 1:1, enlarging by 2 and 1.5, and scrolled origins.
const MappingCase kCases[] = {
    {"quarter", {0, 2400, 0, 600}},
    {"third", {0, 1800, 0, 600}},
    {"half", {0, 1200, 0, 600}},
    {"fitWidth", {0, 2550, 0, 637}},
    {"oddShrink", {37, 1013, 5, 331}},
    {"identity", {0, 1, 0, 1}},
    {"scrolledIdentity", {120, 640, 0, 640}},
    {"double", {0, 300, 0, 600}},
    {"threeHalves", {0, 400, 0, 600}},
    {"printerUp", {-15, 2550, 3, 5100}},
};

class MappingTest : public testing::TestWithParam<MappingCase> {};

// The page pixel found at a device pixel is drawn there, and a page pixel's
// device position maps back to that page pixel.
TEST_P(MappingTest, InverseAgreesWithForward) {
  const AxisMapping& m = GetParam().map;
  const bool shrinking = m.viewportExt < m.windowExt;
  for (int32_t p = -50; p < 3000; ++p) {
    int32_t back = m.toLogical(m.toDevice(p));
    if (shrinking) {
      ASSERT_EQ(m.toDevice(back), m.toDevice(p)) << "page pixel " << p;
      ASSERT_LE(back, p);
    } else {
      ASSERT_EQ(back, p) << "page pixel " << p;
    }
  }
  for (int32_t d = -20; d < 800; ++d) {
    int32_t p = m.toLogical(d);
    // p is drawn at d: its device span [toDevice(p), toDevice(p+1)) holds d,
    // or (shrinking) it is the first of the pixels combined into d.
    if (!shrinking) {
      ASSERT_LE(m.toDevice(p), d);
      ASSERT_GT(m.toDevice(p + 1), d);
    } else {
      ASSERT_EQ(m.toDevice(p), d);
      ASSERT_LT(m.toDevice(p - 1), d);
    }
  }
}

TEST_P(MappingTest, ForwardIsMonotoneAndCoversEveryDevicePixel) {
  const AxisMapping& m = GetParam().map;
  for (int32_t p = -50; p < 3000; ++p) {
    int32_t a = m.toDevice(p), b = m.toDevice(p + 1);
    ASSERT_LE(a, b);
    ASSERT_LE(b - a, (m.viewportExt + m.windowExt - 1) / m.windowExt);
  }
}

INSTANTIATE_TEST_SUITE_P(Extents, MappingTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST(MappingRule, FloorsTowardMinusInfinity) {
  AxisMapping quarter{0, 4, 0, 1};
  EXPECT_EQ(quarter.toDevice(7), 1);
  EXPECT_EQ(quarter.toDevice(-1), -1);
  EXPECT_EQ(quarter.toDevice(-4), -1);
  EXPECT_EQ(quarter.toDevice(-5), -2);
  AxisMapping scrolled{100, 4, 0, 1};
  EXPECT_EQ(scrolled.toDevice(100), 0);
  EXPECT_EQ(scrolled.toLogical(0), 100);
  EXPECT_EQ(scrolled.toLogical(2), 108);
}

}  // namespace
}  // namespace tessaly
