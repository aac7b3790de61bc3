/*
 * Checks that the two resets bring the shared current attributes and the editing state back to
 * known defaults. Both live in process-wide objects, so the tests spoil values first, call the
 * reset and compare.
 */
#include "document/current_attributes.h"

#include <gtest/gtest.h>

#include "document/editing_state.h"
#include "document/process_globals.h"

namespace tessaly {
namespace {

// 12 points at the reference resolution, converted back to the nearest point.
TEST(CurrentAttributes, ResetGivesTwelvePointArialAtTheReferenceDpi) {
  struct Case {
    int16_t dpi;
    int16_t height;
    int16_t points;
  };
  // The height is dpi * 12 / 72 with the fraction dropped: 203 gives 33.8 and so 33. Back again,
  // 33 * 72 / 203 is 11.7, which rounds to 12.
  for (Case c : {Case{300, 50, 12}, Case{600, 100, 12}, Case{96, 16, 12}, Case{203, 33, 12}}) {
    ResetProcessGlobals();
    Process().referenceDpi = c.dpi;
    CurrentAttrs().currentLineSpacing = 99;
    ResetCurrentAttributes();
    const CurrentAttributes& a = CurrentAttrs();
    EXPECT_EQ(a.defaultFontHeight, c.height) << c.dpi;
    EXPECT_EQ(a.currentFont.lfHeight, c.height) << c.dpi;
    EXPECT_EQ(a.currentPointSize, c.points) << c.dpi;
    EXPECT_EQ(a.currentFont.lfWeight, 400);
    EXPECT_EQ(a.currentFont.lfQuality, 2);
    EXPECT_EQ(FaceName(a.currentFont), "Arial");
    EXPECT_EQ(a.currentLineSpacing, 0);
    EXPECT_EQ(a.currentCharSpacing, 0);
    EXPECT_EQ(a.currentFaceIndex, 0);
  }
  // The last case leaves 203 dpi in the process globals, so the defaults are put back for tests
  // that run later.
  ResetProcessGlobals();
  ResetCurrentAttributes();
}

TEST(EditingState, ResetLeavesNoFieldAndNoInputMark) {
  Editing().currentField = 4;
  Editing().inputMark = RECT{1, 2, 3, 4};
  Editing().workRecord.textLength = 9;
  Editing().shiftLock = true;
  Editing().typingEnabled = false;
  ResetEditingState();
  // -1 stands for no field because 0 is a valid slot index.
  EXPECT_EQ(Editing().currentField, -1);
  EXPECT_EQ(Editing().inputMark, (RECT{-1, -1, -1, -1}));
  EXPECT_EQ(Editing().workRecord, FieldRecord{});
  EXPECT_FALSE(Editing().shiftLock);
  EXPECT_FALSE(Editing().ctrlLock);
  EXPECT_TRUE(Editing().typingEnabled);
  EXPECT_EQ(Editing().repeatKey, 0);
}

}  // namespace
}  // namespace tessaly
