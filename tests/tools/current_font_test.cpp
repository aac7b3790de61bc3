/*
 * Checks how a reset of the current font fills the current attributes from three inputs: the
 * device metrics passed in, the form's resolution, and the DefFont and DefSize settings. Each test
 * puts these in place first, then calls ResetCurrentFont and reads the outcome back through
 * CurrentAttrs. A test that writes no setting sees the fallbacks, Arial at 12 points.
 */
#include "tools/current_font.h"

#include <gtest/gtest.h>

#include "document/current_attributes.h"
#include "document/form_document.h"
#include "platform/base/profile.h"
#include "tests/tools/font_fixture.h"

namespace tessaly {
namespace {

class ResetCurrentFontTest : public testing::FontFixture {};

// A device context's default font: bold, italic, struck out, symbol set,
// variable-pitch swiss.
constexpr DeviceFontMetrics kDeviceFont{700, 1, 0, 1, 2, 0x22};

TEST_F(ResetCurrentFontTest, WithoutSettingsGivesArialTwelveAtTheFormsResolution) {
  // The two resolutions differ so that the height tells which one is used: 200 would give 33, not
  // 50.
  Doc().xDpi = 200;
  Doc().yDpi = 300;
  CurrentAttrs().currentCharSpacing = 15;
  CurrentAttrs().currentLineSpacing = 30;
  CurrentAttrs().currentFaceIndex = 4;
  ResetCurrentFont(kDeviceFont);

  const CurrentAttributes& a = CurrentAttrs();
  EXPECT_EQ(a.defaultFace, "Arial");
  EXPECT_EQ(a.defaultFontHeight, 50);  // 12 x 300 / 72
  LOGFONT expected;
  expected.lfHeight = 50;
  expected.lfWeight = 700;
  expected.lfItalic = 1;
  expected.lfStrikeOut = 1;
  expected.lfCharSet = 2;
  expected.lfQuality = 2;
  expected.lfPitchAndFamily = 0x22;
  SetFaceName(expected, "Arial");
  EXPECT_EQ(a.currentFont, expected);
  EXPECT_EQ(a.currentPointSize, 12);
  // What the reset does not own survives it.
  EXPECT_EQ(a.currentCharSpacing, 15);
  EXPECT_EQ(a.currentLineSpacing, 30);
  EXPECT_EQ(a.currentFaceIndex, 4);
}

TEST_F(ResetCurrentFontTest, TakesTheDefaultFaceAndSizeFromTheSettings) {
  struct Case {
    const char* face;
    const char* size;
    int16_t dpi;
    const char* expectedFace;
    int16_t height;  // size x dpi / 72, truncated
    int16_t points;  // nearest points of that height
  };
  // The height loses its fraction but the point size is rounded, so the size survives the trip: 10
  // x 300 / 72 is 41, and 41 x 72 / 300 = 9.84 reads as 10 again. The null face follows a row that
  // stored a name, so getting Arial there shows that writing null takes the setting away.
  for (Case c : {Case{"Times New Roman", "10", 300, "Times New Roman", 41, 10},
                 Case{"Courier New", "11", 96, "Courier New", 14, 11},
                 Case{"A face name longer than thirty-one bytes", "24", 600, "A face name longer than thirty-", 200, 24},
                 Case{nullptr, "7", 300, "Arial", 29, 7}}) {
    ASSERT_TRUE(WriteProfileString("Tessaly", "DefFont", c.face));
    ASSERT_TRUE(WriteProfileString("Tessaly", "DefSize", c.size));
    Doc().xDpi = Doc().yDpi = c.dpi;
    ResetCurrentFont(DeviceFontMetrics{});
    const CurrentAttributes& a = CurrentAttrs();
    EXPECT_EQ(a.defaultFace, c.expectedFace);
    EXPECT_EQ(FaceName(a.currentFont), c.expectedFace);
    EXPECT_EQ(a.defaultFontHeight, c.height) << c.size << " pt at " << c.dpi;
    EXPECT_EQ(a.currentFont.lfHeight, c.height);
    EXPECT_EQ(a.currentPointSize, c.points);
    EXPECT_EQ(a.currentFont.lfWeight, 400);
  }
}

TEST_F(ResetCurrentFontTest, AnAbsurdSizeSettingStaysWithinInt16) {
  // At 600 dpi this size works out at about 833 million, so the height has to be capped, not
  // wrapped.
  ASSERT_TRUE(WriteProfileString("Tessaly", "DefSize", "99999999"));
  Doc().xDpi = Doc().yDpi = 600;
  ResetCurrentFont(DeviceFontMetrics{});
  EXPECT_EQ(CurrentAttrs().defaultFontHeight, INT16_MAX);
}

}  // namespace
}  // namespace tessaly
